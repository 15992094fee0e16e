#!/usr/bin/env bash
# Redraws the two images compiled into OrvSignerDlg (ImageMagick). The PNG files are kept in the
# repository; run this only to change their artwork.
set -euo pipefail
cd "$(dirname "$0")/../signerdlg/windows/images"

# 17 x 17 logo: a blue disc with a white signature stroke.
convert -size 17x17 xc:none \
  -fill "rgb(21,101,192)" -draw "circle 8,8 8,0" \
  -stroke white -strokewidth 1.6 -fill none -draw "path 'M 4,11 C 6,4 8,13 10,7 S 12,11 13,9'" \
  -strip PNG32:logo.png

# 48 x 48 check mark, green on transparent.
convert -size 48x48 xc:none \
  -stroke "rgb(5,168,51)" -strokewidth 6 -fill none -draw "stroke-linecap round stroke-linejoin round polyline 9,25 19,35 39,13" \
  -strip PNG32:checkmark.png
