# Achievement: a rising arpeggio that lands on a shimmering major chord.
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
out=$1
tempo 300
fadeout=0.04
notes square 1 0.6 C5 E5 G5 C6
fadeout=0.9
note square C6 6 0.6
track lead.wav
notes triangle 1 0.6 C4 G4 C5 E5
fadeout=0.9
note triangle E6 6 0.5
track harmony.wav
rest 4
fadeout=0.9
note sine G6 6 0.5
track top.wav
"$SOX" -m lead.wav harmony.wav top.wav -c 2 mixed.wav
"$SOX" mixed.wav "$out" tremolo 12 30 reverb 40 50 60 norm -4
