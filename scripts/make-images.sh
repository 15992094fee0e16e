#!/usr/bin/env bash
# Redraws the images compiled into PromptHost (ImageMagick). The PNG files are kept in
# the repository; run this only to change their artwork.
set -euo pipefail
cd "$(dirname "$0")/../prompthost/images"

# 48 x 48 icons of PromptHost's alerts: information, question, warning, error.
blue="rgb(21,101,192)"
convert -size 48x48 xc:none -fill "$blue" -draw "circle 24,24 24,3" \
  -fill white -font DejaVu-Sans-Bold -pointsize 30 -gravity center -annotate +0+1 "i" -strip PNG32:information.png
convert -size 48x48 xc:none -fill "$blue" -draw "circle 24,24 24,3" \
  -fill white -font DejaVu-Sans-Bold -pointsize 30 -gravity center -annotate +0+1 "?" -strip PNG32:question.png
convert -size 48x48 xc:none -fill "rgb(245,171,0)" -stroke "rgb(245,171,0)" -strokewidth 4 \
  -draw "stroke-linejoin round polygon 24,5 44,41 4,41" \
  -stroke none -fill black -font DejaVu-Sans-Bold -pointsize 26 -gravity center -annotate +0+5 "!" -strip PNG32:warning.png
convert -size 48x48 xc:none -fill "rgb(198,40,40)" -draw "circle 24,24 24,3" -stroke white -strokewidth 5 \
  -draw "stroke-linecap round line 16,16 32,32" -draw "stroke-linecap round line 32,16 16,32" -strip PNG32:error.png
