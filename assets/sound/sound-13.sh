# Button: a soft, short click.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
out=$1
"$SOX" -n -r $RATE -c 1 tick.wav synth 0.035 square 1500:700 fade 0 0.035 0.03 vol 0.6
"$SOX" -n -r $RATE -c 1 body.wav synth 0.05 sine 420 fade 0 0.05 0.045
"$SOX" -m tick.wav body.wav -c 2 "$out" lowpass 6000 norm -6
