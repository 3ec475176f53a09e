# Machine hit: a short thump with a metallic clank on top.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
out=$1
"$SOX" -n -r $RATE -c 1 thump.wav synth 0.18 sine 180:50 fade 0 0.18 0.16
"$SOX" -n -r $RATE -c 1 noise.wav synth 0.06 brownnoise lowpass 900 fade 0 0.06 0.05 vol 0.8
"$SOX" -n -r $RATE -c 1 clank.wav synth 0.2 square 523 square 1319 fade 0 0.2 0.19 vol 0.12
"$SOX" -m thump.wav noise.wav clank.wav -c 2 "$out" norm -3
