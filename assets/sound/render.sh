#!/usr/bin/env bash
# render.sh RECIPE OUT.mp3 WORKDIR: runs a sound recipe and encodes its WAV to MP3.
set -euo pipefail
recipe=$1 out=$2 work=$3
# Repeatable mode: sox seeds its noise and dither the same every run, so the same recipe gives
# the same samples (and a package built twice the same bytes).
export SOX_OPTS="-R"
mkdir -p "$work" "$(dirname "$out")"
rm -f "$work"/*.wav
( cd "$work" && bash "$recipe" "$work/out.wav" )
# Constant bit rate and no tags, so the same recipe always gives the same bytes.
"${LAME:-lame}" --quiet --noreplaygain -b 160 --resample 44.1 "$work/out.wav" "$out.tmp"
mv "$out.tmp" "$out"
