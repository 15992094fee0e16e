#!/usr/bin/env bash
# Redraws the images compiled into PromptHost (ImageMagick). The PNG files are kept in
# the repository; run this only to change their artwork.
set -euo pipefail
cd "$(dirname "$0")/../prompthost/images"

# The alerts' icons, 48 x 48 (name.png) and the same artwork drawn on 96 x 96 for doubled displays
# (name@2x.png): information, question, warning, error.
draw() {
  local s=$1 suffix=$2
  local n=$((48 * s)) c=$((24 * s)) r=$((3 * s))
  local blue="rgb(21,101,192)" size="-size ${n}x${n}"
  convert $size xc:none -fill "$blue" -draw "circle $c,$c $c,$r" \
    -fill white -font DejaVu-Sans-Bold -pointsize $((30 * s)) -gravity center -annotate +0+$s "i" \
    -strip "PNG32:information$suffix.png"
  convert $size xc:none -fill "$blue" -draw "circle $c,$c $c,$r" \
    -fill white -font DejaVu-Sans-Bold -pointsize $((30 * s)) -gravity center -annotate +0+$s "?" \
    -strip "PNG32:question$suffix.png"
  convert $size xc:none -fill "rgb(245,171,0)" -stroke "rgb(245,171,0)" -strokewidth $((4 * s)) \
    -draw "stroke-linejoin round polygon $c,$((5 * s)) $((44 * s)),$((41 * s)) $((4 * s)),$((41 * s))" \
    -stroke none -fill black -font DejaVu-Sans-Bold -pointsize $((26 * s)) -gravity center \
    -annotate +0+$((5 * s)) "!" -strip "PNG32:warning$suffix.png"
  convert $size xc:none -fill "rgb(198,40,40)" -draw "circle $c,$c $c,$r" -stroke white \
    -strokewidth $((5 * s)) -draw "stroke-linecap round line $((16 * s)),$((16 * s)) $((32 * s)),$((32 * s))" \
    -draw "stroke-linecap round line $((32 * s)),$((16 * s)) $((16 * s)),$((32 * s))" \
    -strip "PNG32:error$suffix.png"
}
draw 1 ""
draw 2 "@2x"
