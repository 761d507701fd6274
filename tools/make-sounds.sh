#!/usr/bin/env bash
# Writes the game's sounds into content/Sound/ (22,050 Hz, mono, 16-bit WAV) with sox.
# The output is repeatable: the noise generators are seeded (-R), so a second run writes the
# same files.   tools/make-sounds.sh [output-folder]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../content/Sound}"
command -v sox >/dev/null || { echo "error: sox is missing; run scripts/install-deps.sh" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fmt=(-r 22050 -c 1 -b 16)
# sox with the repeatable seed and no dither noise.
sx() { sox -R -D "$@"; }

# A short tick for buttons.
sx -n "${fmt[@]}" "$out/click.wav" synth 0.05 square 1200 gain -3 lowpass 3500 fade q 0.002 0.05 0.045 norm -6

# A soft slice through soap: a band of noise that falls in pitch.
sx -n "${fmt[@]}" "$work/cut_a.wav" synth 0.16 whitenoise band 2600 1200 fade q 0.004 0.16 0.13
sx -n "${fmt[@]}" "$work/cut_b.wav" synth 0.16 sine 900-300 fade q 0.004 0.16 0.14
sx -m -v 0.7 "$work/cut_a.wav" -v 0.25 "$work/cut_b.wav" "$out/cut.wav" norm -4

# A bright two-note chime when the row gains a blade.
sx -n -r 22050 -c 2 -b 16 "$work/chime.wav" synth 0.7 sine 1318.5 sine 1975.5 delay 0 0.09 fade l 0.004 0.7 0.6
sx "$work/chime.wav" "${fmt[@]}" "$out/blade_add.wav" remix - norm -4

# A new blade pops into place: a short bubble-like blip that rises in pitch.
sx -n "${fmt[@]}" "$out/pop.wav" synth 0.09 sine 380-1400 fade q 0.002 0.09 0.06 norm -5

# The row hits an obstacle: a low thump under a burst of noise.
sx -n "${fmt[@]}" "$work/crash_a.wav" synth 0.55 brownnoise gain -6 lowpass 1800 fade q 0 0.55 0.5
sx -n "${fmt[@]}" "$work/crash_b.wav" synth 0.55 sine 90-40 fade q 0 0.55 0.45
sx -m -v 0.5 "$work/crash_a.wav" -v 0.5 "$work/crash_b.wav" "$out/crash.wav" overdrive 8 norm -3

# Passing a multiplier gate: a quick rising sweep.
sx -n "${fmt[@]}" "$out/gate.wav" synth 0.28 triangle 500-1500 fade q 0.01 0.28 0.1 norm -5

# Gold paid out: two square notes.
sx -n "${fmt[@]}" "$work/coin_a.wav" synth 0.07 square 987.77 gain -3 lowpass 5000 fade q 0.002 0.07 0.005
sx -n "${fmt[@]}" "$work/coin_b.wav" synth 0.32 square 1318.51 gain -3 lowpass 5000 fade q 0.002 0.32 0.28
sx "$work/coin_a.wav" "$work/coin_b.wav" "$out/coin.wav" norm -6

# Background music: a 4 s loop of four chords (C, G, Am, F) as a plucked arpeggio over a bass.
# Every note starts and ends at silence, so the loop joins without a click.
arp=(C5 E5 G5 E5  B4 D5 G5 D5  C5 E5 A5 E5  C5 F5 A5 F5)
bass=(C3 G2 A2 F2)
notes=()
for i in "${!arp[@]}"; do
  sx -n "${fmt[@]}" "$work/arp_$i.wav" synth 0.25 pluck "${arp[$i]}" fade q 0.003 0.25 0.08
  notes+=("$work/arp_$i.wav")
done
sx "${notes[@]}" "$work/arp.wav"
notes=()
for i in "${!bass[@]}"; do
  sx -n "${fmt[@]}" "$work/bass_$i.wav" synth 1 triangle "${bass[$i]}" lowpass 600 fade q 0.01 1 0.25
  notes+=("$work/bass_$i.wav")
done
sx "${notes[@]}" "$work/bass.wav"
sx -m -v 0.6 "$work/arp.wav" -v 0.4 "$work/bass.wav" "$out/bgm.wav" norm -8

ls -l "$out"/*.wav
