#!/bin/sh
# Draws the channel mixer's pictures into app/resources/bitmaps/mixer/.
# Run it again after changing a picture here; the PNG files are committed.
set -e
out="$(dirname "$0")/../../resources/bitmaps/mixer"
mkdir -p "$out"
cd "$out"
FONT=DejaVu-Sans-Bold
PANEL='#2b2f36'
INSET='#15181c'
CAPTION='#c8ced6'

# The strip's frame, the slot rows' wells, the value boxes and the meter well.
strip_base() { # file accent
    convert -size 106x455 "xc:$PANEL" -fill none -stroke '#4a505a' -draw "rectangle 0,0 105,454" \
        -stroke '#6a717c' -draw "line 1,1 104,1" -stroke "$2" -draw "line 3,4 102,4" \
        -stroke none -fill "$INSET" \
        -draw "rectangle 55,210 95,224" -draw "rectangle 55,226 95,240" -draw "rectangle 6,251 25,430" \
        "$1"
}
# The meter scale beside the bars: +6 at the top to -36 at the bottom, every 3 dB.
meter_scale() { # file
    mvg=""
    i=0
    while [ $i -le 14 ]; do
        y=$((252 + i * 177 / 14))
        mvg="$mvg line 26,$y 29,$y"
        i=$((i + 1))
    done
    convert "$1" -stroke '#8a929c' -draw "$mvg" -stroke none -fill '#8a929c' -font DejaVu-Sans -pointsize 7 \
        -draw "text 29,258 '6'" -draw "text 29,334 '-12'" -draw "text 29,398 '-27'" -draw "text 29,432 '-36'" "$1"
}
strip_base out_bg.png '#e0a040'
for i in 0 1 2 3 4 5 6 7; do
    y=$((21 + 22 * i))
    convert out_bg.png -fill "$INSET" -stroke '#3a3f47' -draw "rectangle 33,$y 102,$((y + 19))" out_bg.png
done
meter_scale out_bg.png
convert out_bg.png -fill "$CAPTION" -font $FONT -pointsize 9 -draw "text 8,15 'INSERTS'" \
    -draw "text 56,205 'OUT'" -pointsize 7 -draw "text 68,357 'MONITOR'" \
    -draw "text 78,262 'FRZ'" -draw "text 99,297 'R'" -draw "text 99,315 'W'" out_bg.png

strip_base in_bg.png '#40a0e0'
meter_scale in_bg.png
# The chain buttons in their normal look: ON, OFF, previous, next and save.
mvg=""
for b in "9 134 28 ON" "37 134 29 OFF" "9 109 28 <" "37 109 28 >" "65 109 29 SAVE"; do
    set -- $b
    mvg="$mvg $(printf "fill '#3a3f47' stroke '#777f8a' rectangle %d,%d %d,%d stroke none fill '#e8ecf0' text %d,%d '%s'" \
        "$1" "$2" "$(($1 + $3 - 1))" "$(($2 + 15))" "$(($1 + 5))" "$(($2 + 11))" "$4")"
done
convert in_bg.png -font $FONT -pointsize 8 -draw "$mvg" in_bg.png
convert in_bg.png -fill "$INSET" -stroke '#3a3f47' -draw "rectangle 10,86 92,104" \
    -stroke none -fill "$CAPTION" -font $FONT -pointsize 9 -draw "text 8,15 'FX CHAIN'" -draw "text 56,205 'IN'" \
    -draw "text 10,80 'CHAIN'" in_bg.png

# Fader tracks and the knob.
for f in out_track in_track; do
    convert -size 25x185 "xc:$PANEL" -fill '#0c0e10' -draw "rectangle 10,12 14,172" \
        -stroke '#555b64' -draw "line 4,16 7,16" -draw "line 4,169 7,169" -draw "line 17,16 20,16" \
        -draw "line 17,169 20,169" $f.png
done
# The layer copies the knob without blending, so it carries the track behind it.
convert -size 25x32 "xc:$PANEL" -fill '#0c0e10' -draw "rectangle 10,0 14,31" -fill '#9aa2ac' -stroke '#2a2e33' \
    -draw "roundrectangle 1,2 23,29 3,3" -stroke '#f0f0f0' -draw "line 3,16 21,16" PNG32:fader_knob.png

# A film strip of 61 knob frames over 30 to 330 degrees, pointer from the bottom.
knob_strip() { # file colour
    frames=""
    k=0
    while [ $k -le 60 ]; do
        a=$(awk "BEGIN { a = (30 + 300 * $k / 60) * 3.14159265 / 180; printf \"%d,%d\", 19 - 13 * sin(a), 19 + 13 * cos(a) }")
        convert -size 38x38 "xc:$PANEL" -fill "$2" -stroke '#101214' -draw "circle 19,19 19,4" \
            -stroke '#ffffff' -strokewidth 2 -draw "line 19,19 $a" "frame_$k.png"
        frames="$frames frame_$k.png"
        k=$((k + 1))
    done
    convert $frames -append "$1"
    rm -f $frames
}
knob_strip out_pan.png '#565d66'
knob_strip in_pan.png '#4d5a68'
knob_strip trim.png '#6a5a46'

# Two-state switches: normal row above, pressed row below.
two_state() { # file w h rowh fill mark
    convert -size "$2x$4" "xc:$5" -fill none -stroke '#777f8a' -draw "rectangle 0,0 $(($2-1)),$(($4-1))" \
        -stroke none -fill "$6" -draw "rectangle 3,$(($4/2-1)) $(($2-4)),$(($4/2+1))" row.png
    convert row.png row.png -append "$1"
    rm -f row.png
}
two_state bypass_off.png 12 34 17 '#2a2d31' '#4a4f56'
two_state bypass_on.png 12 34 17 '#1e4a2a' '#6cff8a'
two_state editor_off.png 13 34 17 '#2a2d31' '#4a4f56'
two_state editor_on.png 13 34 17 '#1e3a5a' '#7cc8ff'
for s in freeze read write; do
    two_state ${s}_off.png 23 32 16 '#2a2d31' '#4a4f56'
done
two_state freeze_on.png 23 32 16 '#2a4a6a' '#a0e0ff'
two_state read_on.png 23 32 16 '#1e4a2a' '#6cff8a'
two_state write_on.png 23 32 16 '#5a1e1e' '#ff6c6c'

# The chain buttons: normal above, pressed below.
chain_button() { # file w label
    convert -size "$2x16" xc:'#3a3f47' -fill none -stroke '#777f8a' -draw "rectangle 0,0 $(($2-1)),15" \
        -stroke none -fill '#e8ecf0' -font $FONT -pointsize 8 -draw "text 5,11 '$3'" n.png
    convert -size "$2x16" xc:'#22262b' -fill none -stroke '#9fd0ff' -draw "rectangle 0,0 $(($2-1)),15" \
        -stroke none -fill '#9fd0ff' -font $FONT -pointsize 8 -draw "text 6,12 '$3'" p.png
    convert n.png p.png -append "$1"
    rm -f n.png p.png
}
chain_button chain_on.png 28 ON
chain_button chain_off.png 29 OFF
chain_button chain_prev.png 28 '<'
chain_button chain_next.png 28 '>'
chain_button chain_save.png 29 SAVE

# Meter: unlit column left, lit column right (red top, yellow, green).
convert -size 8x177 xc:'#1d2a22' unlit.png
convert -size 8x30 xc:'#ff4040' -size 8x30 xc:'#ffd040' -size 8x117 xc:'#50e070' -append lit.png
convert unlit.png lit.png +append meter.png
rm -f unlit.png lit.png
