#!/bin/bash
# Renders one sound: render.sh music|effects SOUND_FONT OUTPUT.wav SOURCE...
# docs/content.md describes the sources.
set -euo pipefail
export LC_ALL=C

readonly kind=$1 sound_font=$2 output=$3 sources=("${@:4}")
readonly rate=44100

# In dB below full scale. The music and two effects cannot clip even if their peaks coincide.
readonly music_loudness=-26 music_peak=-11
readonly effect_loudness=-18 effect_peak=-9

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# -R makes noise the same in every build.
sox() { command sox -R -V1 "$@"; }
calc() { awk "BEGIN { printf \"%.10g\", ($1) }"; }

# setting NAME DEFAULT: the value of a source's comment line "NAME: value".
setting() {
    awk -v name="$1:" -v value="$2" '/^[%#] / && $2 == name { value = $3 } END { print value }' "${sources[@]}"
}

# measure FILE ROW: a figure in dB from SoX's statistics, whose RMS peak skips the first quarter second.
measure() {
    sox "$1" -n pad 0.3 0.3 stats 2>&1 | awk -v row="$2" 'index($0, row) == 1 { print $4 }'
}

# gain_for FILE ROW LOUDNESS PEAK: the gain that brings ROW to LOUDNESS, or less if the peak would pass PEAK.
gain_for() {
    local wanted allowed
    wanted=$(calc "$3 - ($(measure "$1" "$2"))")
    allowed=$(calc "$4 - ($(measure "$1" "Pk lev"))")
    calc "$wanted < $allowed ? $wanted : $allowed"
}

# abc2midi carries on after a bar of the wrong length, so any complaint of its stops the build.
play_tune() {
    abc2midi "$1" -o "$work/tune.mid" >"$work/log"
    if grep -E 'Warning|Error' "$work/log" >&2; then
        echo "in $1" >&2
        exit 1
    fi
    fluidsynth -niq -o synth.dynamic-sample-loading=1 -r $rate -g 0.3 -O s32 \
        -o synth.reverb.room-size=0.5 -o synth.reverb.damp=0.4 -C0 \
        -F "$work/layer-tune.wav" "$sound_font" "$work/tune.mid"
}

# Each line is a layer. They are made at four times the rate so that square and saw waves do not alias.
synthesise() {
    local effects count=0
    while read -ra effects; do
        sox -r $((4 * rate)) -c 1 -n -r $rate -c 2 "$work/layer-$((++count)).wav" "${effects[@]}" gain -18
    done < <(grep -Ev '^(#|$)' "$1")
}

mix_layers() {
    local layers=("$work"/layer-*.wav)
    if ((${#layers[@]} == 1)); then
        mv "${layers[0]}" "$work/mix.wav"
    else
        sox -m "${layers[@]}" "$work/mix.wav"
    fi
}

# The tune's length in samples: up to the end of the last 4/4 bar that has a note.
loop_length() {
    local tempo beats
    tempo=$(sed -n 's|^Q:1/4=||p' "${sources[0]}")
    beats=$(midi2abc -f "$work/tune.mid" -midigram | awk '
        $1 == "Header" { bar = 4 * $NF }
        NF == 6 && $1 > last { last = $1 }
        END { print 4 * (int(last / bar) + 1) }')
    echo $((beats * 60 * rate / tempo))
}

# What rings on past the last bar is laid over the first, as it would be if the band played on.
finish_music() {
    local length gain
    length=$(loop_length)
    sox "$work/mix.wav" "$work/even.wav" highpass 35 gain -n -3 \
        compand 0.001,0.1 6:-70,-70,-18,-18,0,-12 0 -90 0.003
    sox "$work/even.wav" "$work/body.wav" trim 0 "${length}s"
    sox "$work/even.wav" "$work/tail.wav" trim "${length}s" fade h 0 -0 0.5
    sox -m "$work/body.wav" "$work/tail.wav" "$work/loop.wav"
    gain=$(gain_for "$work/loop.wav" "RMS lev" $music_loudness $music_peak)
    sox -D "$work/loop.wav" -b 16 "$output" gain "$gain"
}

# An effect is cut to where it is audible, and levelled by its loudest 50 ms.
finish_effect() {
    local length gain
    sox "$work/mix.wav" "$work/cut.wav" highpass 40 gain -n -1 silence 1 1s -45d \
        reverse silence 1 1s -50d reverse trim 0 "$(setting seconds 3)"
    length=$(soxi -D "$work/cut.wav")
    gain=$(gain_for "$work/cut.wav" "RMS Pk" $effect_loudness $effect_peak)
    sox -D "$work/cut.wav" -b 16 "$output" fade h 0.001 -0 "$(calc "$length / 4")" \
        gain "$(calc "$gain - $(setting softer 0)")"
}

for source in "${sources[@]}"; do
    case $source in
        *.abc) play_tune "$source" ;;
        *.sox) synthesise "$source" ;;
    esac
done
mix_layers
mkdir -p "$(dirname "$output")"
case $kind in
    music) finish_music ;;
    effects) finish_effect ;;
esac
