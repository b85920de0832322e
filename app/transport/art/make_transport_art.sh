#!/bin/sh
# Draws the transport bar's pictures into app/resources/bitmaps/transport/.
# Run it again after changing a picture here; the PNG files are committed.
set -e
out="$(dirname "$0")/../../resources/bitmaps/transport"
mkdir -p "$out"
cd "$out"
FONT=DejaVu-Sans-Bold
MONO=DejaVu-Sans-Mono-Bold
LCD='#10201a'
LIT='#7cff9a'
UNLIT='#1d3a2c'
PANEL='#2b2f36'
EDGE='#4a505a'

# A face of w x h with a bevel, in colour c.
face() { convert -size "$1x$2" "xc:$3" -fill none -stroke '#6a717c' -draw "line 0,0 $(($1-1)),0" \
    -draw "line 0,0 0,$(($2-1))" -stroke '#15171a' -draw "line 0,$(($2-1)) $(($1-1)),$(($2-1))" \
    -draw "line $(($1-1)),0 $(($1-1)),$(($2-1))" "$4"; }

# A push button picture: glyph drawn with an MVG command.
button() { # name w h bg glyph
    convert -size "$2x$3" "xc:$4" -fill none -stroke '#777f8a' -draw "rectangle 0,0 $(($2-1)),$(($3-1))" \
        -stroke none -fill "$6" -draw "$5" "$1"; }
glyphs() { # base w h mvg
    button "$1_n.png" "$2" "$3" '#3a3f47' "$4" '#e8ecf0'
    button "$1_p.png" "$2" "$3" '#22262b' "$4" '#9fd0ff'
    button "$1_d.png" "$2" "$3" '#33363b' "$4" '#5a5f66'
}
glyphs gotostart 44 30 "rectangle 12,9 14,21 polygon 15,15 24,9 24,21 polygon 24,15 33,9 33,21"
glyphs rewind 44 30 "polygon 10,15 21,8 21,22 polygon 21,15 32,8 32,22"
glyphs fastforward 44 30 "polygon 12,8 23,15 12,22 polygon 23,8 34,15 23,22"
glyphs gotoend 45 30 "polygon 11,9 20,15 11,21 polygon 20,9 29,15 20,21 rectangle 30,9 32,21"
glyphs stop 44 30 "rectangle 16,9 28,21"
glyphs stopreturn 44 20 "rectangle 10,6 17,13 polygon 24,10 30,5 30,15 rectangle 30,9 35,11"

# A two-frame switch strip (normal above, pressed below) and its disabled frame.
switchstrip() { # file w h bg fg mvg
    h2=$(($3 * 2))
    convert -size "$2x$3" "xc:$4" -fill none -stroke '#777f8a' -draw "rectangle 0,0 $(($2-1)),$(($3-1))" \
        -stroke none -fill "$5" -draw "$6" /tmp/qa_sw_top.png
    convert /tmp/qa_sw_top.png -brightness-contrast -15x0 /tmp/qa_sw_bottom.png
    convert /tmp/qa_sw_top.png /tmp/qa_sw_bottom.png -append "$1"
}
textstrip() { # file w h bg fg text size
    h2=$(($3 * 2))
    convert -size "$2x$3" "xc:$4" -fill none -stroke '#777f8a' -draw "rectangle 0,0 $(($2-1)),$(($3-1))" \
        -stroke none -fill "$5" -font $FONT -pointsize "$7" -gravity center -annotate +0+0 "$6" /tmp/qa_sw_top.png
    convert /tmp/qa_sw_top.png -brightness-contrast -15x0 /tmp/qa_sw_bottom.png
    convert /tmp/qa_sw_top.png /tmp/qa_sw_bottom.png -append "$1"
}
disabledframe() { convert "$1" -crop "$2x$3+0+0" +repage -colorspace Gray -brightness-contrast -30x-40 "$4"; }

switchstrip play_off.png 44 30 '#3a3f47' '#e8ecf0' "polygon 17,8 29,15 17,22"
switchstrip play_on.png 44 30 '#1f4a2a' '#7cff9a' "polygon 17,8 29,15 17,22"
disabledframe play_off.png 44 30 play_dis.png
switchstrip record_off.png 44 30 '#3a3f47' '#e8ecf0' "circle 22,15 22,9"
switchstrip record_on.png 44 30 '#4a1f1f' '#ff5a5a' "circle 22,15 22,9"
disabledframe record_off.png 44 30 record_dis.png
switchstrip pause_off.png 44 30 '#3a3f47' '#e8ecf0' "rectangle 16,9 19,21 rectangle 25,9 28,21"
switchstrip pause_on.png 44 30 '#4a3f1f' '#ffd45a' "rectangle 16,9 19,21 rectangle 25,9 28,21"
disabledframe pause_off.png 44 30 pause_dis.png
textstrip loop_off.png 44 20 '#3a3f47' '#a0a8b0' LOOP 9
textstrip loop_on.png 44 20 '#1f3a4a' '#7fd4ff' LOOP 9
disabledframe loop_off.png 44 20 loop_dis.png
textstrip overrec_off.png 44 20 '#3a3f47' '#a0a8b0' OVER 9
textstrip overrec_on.png 44 20 '#4a1f1f' '#ff8a8a' OVER 9
textstrip /tmp/qa_blank.png 44 20 "#3a3f47" "#a0a8b0" " " 9
disabledframe /tmp/qa_blank.png 44 20 option_dis.png
textstrip selplay_off.png 44 20 '#3a3f47' '#a0a8b0' SEL 9
textstrip selplay_on.png 44 20 '#1f3a4a' '#7fd4ff' SEL 9
textstrip peakhold_off.png 24 16 '#2b2f36' '#a0a8b0' PK 7
textstrip peakhold_on.png 24 16 '#4a3f1f' '#ffd45a' PK 7
textstrip monitor_off.png 24 16 '#2b2f36' '#a0a8b0' MON 6
textstrip monitor_on.png 24 16 '#1f4a2a' '#7cff9a' MON 6
disabledframe monitor_off.png 24 16 monitor_dis.png

# The bar's background: the tile, the left end with the meter's frame and scale, the right end.
face 120 136 "$PANEL" bar_tile.png
convert -size 970x136 "xc:$PANEL" -fill '#202328' -stroke "$EDGE" \
    -draw "roundrectangle 4,3 284,133 6,6" -draw "roundrectangle 288,3 472,100 6,6" \
    -draw "rectangle 20,99 866,121" -fill '#c8ccd2' -stroke none -font $FONT -pointsize 8 \
    /tmp/qa_left.png
args=""
for pair in "-inf:-68" "-63:-63" "-48:-48" "-36:-36" "-27:-27" "-21:-21" "-15:-15" "-12:-12" \
            "-9:-9" "-6:-6" "-3:-3" "0:0" "+3:3" "+6:6"; do
    label=${pair%%:*}; db=${pair##*:}
    x=$(awk -v d="$db" 'BEGIN { printf "%d", 24 + (d + 68) * 840 / 74 - 6 }')
    args="$args -annotate +$x+131 $label"
done
convert /tmp/qa_left.png -fill '#c8ccd2' -font $FONT -pointsize 8 $args bar_left.png
convert -size 255x136 "xc:$PANEL" -fill '#202328' -stroke "$EDGE" -draw "roundrectangle 4,3 250,133 6,6" bar_right.png

# The meter strip: unlit rows, the lit row below them, the peak mark at the right.
convert -size 844x24 'xc:#0c0e10' \
    -fill '#1b2a20' -draw "rectangle 0,0 839,6" -draw "rectangle 0,10 839,16" \
    /tmp/qa_meter.png
convert -size 840x7 gradient:'#33dd55'-'#33dd55' \
    \( -size 200x7 gradient:'#ffd400'-'#ff3030' \) -geometry +640+0 -composite /tmp/qa_lit.png
convert -size 840x7 xc:none -fill black -draw "$(i=3; s=''; while [ $i -lt 840 ]; do s="$s line $i,0 $i,6"; i=$((i+4)); done; echo "$s")" /tmp/qa_gaps.png
convert /tmp/qa_lit.png /tmp/qa_gaps.png -composite /tmp/qa_lit2.png
convert /tmp/qa_meter.png /tmp/qa_lit2.png -geometry +0+17 -composite \
    -fill '#ffffff' -draw "rectangle 839,0 842,6" meter_strip.png

# The position display: the large digit strip, the three backgrounds and its labels.
cells=""
d=0
while [ $d -le 9 ]; do cells="$cells -annotate +$((17 * d + 1))+23 $d"; d=$((d+1)); done
convert -size 212x27 "xc:$LCD" -font $MONO -pointsize 24 -fill "$LIT" $cells \
    -draw "rectangle 171,21 174,24" -fill "$UNLIT" -annotate +178+23 8 \
    -fill "$LIT" -draw "rectangle 196,12 208,15" digits.png
unlit() { # file then x positions for cells
    f=$1; shift
    a=""
    for x in "$@"; do a="$a -annotate +$((x + 1))+34 8"; done
    convert -size 257x85 "xc:$LCD" -stroke "$EDGE" -fill none -draw "rectangle 0,0 256,84" -stroke none \
        -font $MONO -pointsize 24 -fill "$UNLIT" $a "$f"
}
unlit info_time.png 10 27 44 61 92 109 135 152 169 193 210
unlit info_samples.png 10 27 44 61 78 95 112 129 146 163 180 197 214
unlit info_beats.png 26 43 60 77 94 111 135 152 176 193 210
small() { convert -size "$1x$2" "xc:$LCD" -font $FONT -pointsize 8 -fill "$LIT" -gravity west -annotate +0+0 "$3" "$4"; }
small 12 9 m label_m.png
small 8 9 s label_s.png
small 19 9 ms label_ms.png
small 15 9 bit label_bit.png
small 14 9 Hz label_hz.png
small 45 9 STEREO label_stereo.png
small 35 9 MONO label_mono.png
cells=""
d=0
while [ $d -le 9 ]; do cells="$cells -annotate +$((8 * d + 1))+8 $d"; d=$((d+1)); done
convert -size 80x9 "xc:$LCD" -font $MONO -pointsize 9 -fill "$LIT" $cells small_digits.png
status() { convert -size "$1x$2" "xc:$LCD" -font $FONT -pointsize 8 -fill "$3" -gravity center -annotate +0+0 "$4" "$5"; }
status 29 10 '#7cff9a' PLAY label_play.png
status 24 10 '#ff5a5a' REC label_rec.png
status 36 10 '#ffd45a' PAUSE label_pause.png
status 64 10 '#ffd45a' 'AUTO STOP' label_autostop.png
status 36 10 '#7fd4ff' TIMER label_timer.png

# The jog dial: its window, the knob face, the hold switch and the speed glyphs.
face 94 99 "$PANEL" /tmp/qa_jog.png
convert /tmp/qa_jog.png -fill '#15171a' -draw "circle 47,50 47,14" -fill '#c8ccd2' -font $FONT -pointsize 7 \
    -annotate +8+12 'REV' -annotate +68+12 'FWD' jog_back.png
convert -size 66x66 xc:none -fill '#4a505a' -stroke '#8a919c' -draw "circle 33,33 33,1" \
    -fill '#30343a' -stroke none -draw "circle 33,33 33,12" jog_knob.png
textstrip jog_hold_off.png 34 16 '#2b2f36' '#a0a8b0' HOLD 7
textstrip jog_hold_on.png 34 16 '#4a3f1f' '#ffd45a' HOLD 7
cells="-annotate +1+13 - -annotate +12+13 ."
d=0
while [ $d -le 9 ]; do cells="$cells -annotate +$((20 + 11 * d + 1))+13 $d"; d=$((d+1)); done
convert -size 130x16 "xc:#30343a" -font $MONO -pointsize 13 -fill '#ffd45a' $cells jog_glyphs.png

# The realtime effect selector: its window and its five switches.
face 291 96 "$PANEL" /tmp/qa_fx.png
convert /tmp/qa_fx.png -fill '#15171a' -stroke "$EDGE" -draw "rectangle 38,17 138,49" -stroke none \
    -fill '#c8ccd2' -font $FONT -pointsize 12 -annotate +50+38 'EFFECT' fx_back.png
textstrip fx_panel.png 34 33 '#3a3f47' '#e8ecf0' '▶' 12
textstrip fx_mixer_off.png 106 33 '#3a3f47' '#a0a8b0' MIXER 11
textstrip fx_mixer_on.png 106 33 '#1f3a4a' '#7fd4ff' MIXER 11
textstrip fx_media_off.png 106 33 '#3a3f47' '#a0a8b0' MEDIA 11
textstrip fx_media_on.png 106 33 '#1f3a4a' '#7fd4ff' MEDIA 11
textstrip fx_autostop.png 32 33 '#3a3f47' '#e8ecf0' AS 9
textstrip fx_timer.png 34 33 '#3a3f47' '#e8ecf0' TM 9
rm -f /tmp/qa_*.png
