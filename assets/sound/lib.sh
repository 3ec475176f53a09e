# Shared helpers of the sound recipes. A recipe builds tracks note by note, renders each track
# with one sox command (effect chains separated by ":" play one after another) and mixes them.
set -euo pipefail
SOX=${SOX:-sox}
RATE=44100
beat=0.5        # seconds per beat; set with tempo
fadeout=0.05    # release of every note, seconds
chain=()

tempo() { beat=$(awk "BEGIN{print 60/$1}"); }
secs() { awk "BEGIN{printf \"%.5f\", $1*$beat}"; }

# note WAVE PITCH BEATS [VOLUME]: one note; PITCH is a name such as C4 or a frequency.
note() {
  local d; d=$(secs "$3")
  chain+=(synth "$d" "$1" "$2" fade 0 "$d" "$fadeout" vol "${4:-1}" :)
}
# rest BEATS
rest() {
  local d; d=$(secs "$1")
  chain+=(synth "$d" sine 1 vol 0 :)
}
# notes WAVE BEATS VOLUME PITCH...: a run of equal notes; "-" is a rest.
notes() {
  local wave=$1 len=$2 vol=$3; shift 3
  for p in "$@"; do
    if [[ $p == - ]]; then rest "$len"; else note "$wave" "$p" "$len" "$vol"; fi
  done
}
# kick / hat / snare BEATS: drum hits filling the given length.
kick() {
  local d; d=$(secs "$1")
  chain+=(synth "$d" sine 150:45 fade 0 "$d" "$(awk "BEGIN{print $d*0.8}")" vol 0.9 :)
}
hat() {
  local d; d=$(secs "$1")
  chain+=(synth "$d" whitenoise vol 0.25 highpass 7000 fade 0 "$d" "$(awk "BEGIN{print $d*0.9}")" :)
}
snare() {
  local d; d=$(secs "$1")
  chain+=(synth "$d" pinknoise vol 0.5 bandpass 1800 1200h fade 0 "$d" "$(awk "BEGIN{print $d*0.85}")" :)
}
# track FILE: renders the notes gathered so far into a mono WAV and starts a new track.
track() {
  unset 'chain[${#chain[@]}-1]'
  "$SOX" -n -r "$RATE" -c 1 "$1" "${chain[@]}"
  chain=()
}
# mix OUT FILE...: mixes tracks into OUT (stereo), normalised with headroom.
mix() {
  local out=$1; shift
  "$SOX" -m "$@" -c 2 "$out" norm -3
}
