# Home music: a calm, sunny 19-second loop at 100 beats a minute (F, Dm, Bb, C twice).
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
out=$1
tempo 100

fadeout=0.25
melody=(A4 C5 F5 E5   D5 F5 A5 F5   D5 C5 Bb4 D5  C5 E5 G5 -
        A5 G5 F5 C5   D5 E5 F5 A5   Bb5 A5 G5 F5  E5 G5 F5 -)
notes triangle 1 0.7 "${melody[@]}"
track lead.wav

fadeout=0.15
arp=(F3 A3 C4 A3 F3 A3 C4 A3  D3 F3 A3 F3 D3 F3 A3 F3
     Bb2 D3 F3 D3 Bb2 D3 F3 D3  C3 E3 G3 E3 C3 E3 G3 E3)
notes pluck 0.5 0.6 "${arp[@]}" "${arp[@]}"
track arp.wav

fadeout=0.3
for _ in 1 2; do
  notes sine 2 0.8 F2 F2 D2 D2 Bb1 Bb1 C2 C2
done
track bass.wav

for _ in $(seq 16); do kick 1; hat 1; done
track beat.wav

"$SOX" -m lead.wav arp.wav bass.wav beat.wav -c 2 dry.wav
"$SOX" dry.wav "$out" reverb 25 norm -3 trim 0 "$(secs 32)"
