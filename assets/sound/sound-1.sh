# Game music: a bouncy 16-second loop at 120 beats a minute (C, Am, F, G twice).
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
out=$1
tempo 120

fadeout=0.08
melody=(E5 G5 C6 G5 E5 G5 A5 G5   C6 B5 A5 E5 A5 C6 B5 A5
        F5 A5 C6 A5 F5 A5 G5 F5   G5 B5 D6 B5 G5 - D5 -
        E5 E5 G5 C6 - C6 B5 C6    A5 A5 C6 E6 - E6 D6 C6
        A5 C6 F6 C6 A5 F5 A5 C6   B5 D6 G5 B5 D6 - G5 -)
notes pluck 0.5 0.8 "${melody[@]}"
track lead.wav
notes square 0.5 0.07 "${melody[@]}"
track lead-edge.wav

fadeout=0.1
for _ in 1 2; do
  notes pluck 1 0.9 C3 C3 G2 C3  A2 A2 E2 A2  F2 F2 C3 F2  G2 G2 D3 G2
done
track bass.wav

fadeout=0.4
for voice in "C4 A3 F3 G3" "E4 C4 A3 B3" "G4 E4 C4 D4"; do
  for _ in 1 2; do
    for p in $voice; do note triangle "$p" 4 0.12; done
  done
  track "pad-${voice%% *}.wav"
done

for _ in $(seq 16); do kick 1; rest 1; done
track kick.wav
for _ in $(seq 16); do rest 1; snare 1; done
track snare.wav
for _ in $(seq 64); do hat 0.5; done
track hat.wav

mix "$out" lead.wav lead-edge.wav bass.wav pad-*.wav kick.wav snare.wav hat.wav
