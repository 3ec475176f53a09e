# Coin: the bright two-step "ding" of a coin leaving the machine.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
out=$1
"$SOX" -n -r $RATE -c 1 a.wav synth 0.06 square B5 vol 0.5 : synth 0.32 square E6 fade 0 0.32 0.3 vol 0.5
"$SOX" -n -r $RATE -c 1 b.wav synth 0.06 sine B6 vol 0.3 : synth 0.32 sine E7 fade 0 0.32 0.3 vol 0.3
"$SOX" -m a.wav b.wav -c 2 "$out" lowpass 9000 norm -6
