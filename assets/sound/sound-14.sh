# Notification: two soft bell tones, "ding-dong" upward.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
out=$1
tempo 400
fadeout=0.5
note sine G5 1 0.8
note sine D6 5 0.8
track bell.wav
note sine G6 1 0.25
note sine D7 5 0.25
track overtone.wav
"$SOX" -m bell.wav overtone.wav -c 2 "$out" reverb 30 norm -5
