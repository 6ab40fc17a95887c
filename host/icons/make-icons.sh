#!/usr/bin/env bash
# Draws the application icon and writes the sizes the window and the installers use:
# 32x32.png, 128x128.png, 128x128@2x.png, icon.ico (16-256) and icon.icns (16-512).
# The outputs are committed; run this again only to change the design.
set -euo pipefail
cd "$(dirname "$0")"
convert=/usr/bin/convert
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 1024 px master: dark rounded tile, a blue-violet glow, a bright "V" of two strokes with three nodes.
"$convert" -size 1024x1024 radial-gradient:'#23235a'-'#07070e' "$work/bg.png"
"$convert" -size 1024x1024 xc:none -fill white -draw "roundrectangle 40,40 984,984 200,200" "$work/mask.png"
"$convert" "$work/bg.png" "$work/mask.png" -alpha off -compose CopyOpacity -composite "$work/tile.png"
"$convert" -size 1024x1024 xc:none \
  -stroke "#9b59ff" -strokewidth 110 -fill none -draw "stroke-linejoin round stroke-linecap round polyline 270,300 512,760 754,300" \
  -blur 0x40 "$work/glow.png"
"$convert" -size 1024x1024 gradient:'#6fb1ff'-'#b07bff' \
  \( -size 1024x1024 xc:black -stroke white -strokewidth 84 -fill none -draw "stroke-linejoin round stroke-linecap round polyline 270,300 512,760 754,300" \
     -fill white -stroke none -draw "circle 270,300 270,362" -draw "circle 754,300 754,362" \
     -draw "circle 512,760 512,822" \) \
  -alpha off -compose CopyOpacity -composite "$work/mark.png"
"$convert" "$work/tile.png" "$work/glow.png" -compose Over -composite "$work/mark.png" -compose Over -composite \
  "$work/master.png"

for size in 16 32 48 64 128 256 512; do
  "$convert" "$work/master.png" -resize "${size}x${size}" -depth 8 -strip "$work/$size.png"
done
cp "$work/32.png" 32x32.png
cp "$work/128.png" 128x128.png
cp "$work/256.png" 128x128@2x.png
"$convert" "$work/16.png" "$work/32.png" "$work/48.png" "$work/256.png" icon.ico

# icns: "icns" + total length, then typed PNG chunks (type, length including the 8-byte chunk header, data).
python3 - "$work" <<'PY'
import struct, sys
work = sys.argv[1]
chunks = b""
for kind, size in [(b"icp4", 16), (b"icp5", 32), (b"icp6", 64), (b"ic07", 128), (b"ic08", 256), (b"ic09", 512)]:
    data = open(f"{work}/{size}.png", "rb").read()
    chunks += kind + struct.pack(">I", len(data) + 8) + data
open("icon.icns", "wb").write(b"icns" + struct.pack(">I", len(chunks) + 8) + chunks)
PY
echo "icons written"
