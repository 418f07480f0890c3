#!/usr/bin/env python3
"""Synthesises the game's sound clips as small WAV files (11025 Hz, mono, 8-bit).

    python3 tools/make-sounds.py          # rewrites data/sounds/*.wav

Each clip is named after the clip name the scene files use; each kind has a sound of its own (a wailing
siren, a barking dog, a rising chime for a won mission...). Songs and themes are short loops: the window
repeats a clip for as long as the game plays it.
"""
import math
import pathlib
import random
import struct
import wave

RATE = 11025
OUT = pathlib.Path(__file__).resolve().parent.parent / "data" / "sounds"
rng = random.Random(21)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def tone(freq, seconds, volume=0.6, shape="sine", attack=0.01, release=0.05, vibrato=0.0):
    """A note; freq may be a function of time (seconds) for glides."""
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        if vibrato:
            f *= 1 + 0.03 * math.sin(2 * math.pi * vibrato * t)
        phase += 2 * math.pi * f / RATE
        if shape == "square":
            s = 1.0 if math.sin(phase) >= 0 else -1.0
        elif shape == "saw":
            s = 2 * ((phase / (2 * math.pi)) % 1) - 1
        elif shape == "triangle":
            s = 2 * abs(2 * ((phase / (2 * math.pi)) % 1) - 1) - 1
        else:
            s = math.sin(phase)
        env = min(1.0, t / attack if attack else 1.0, (seconds - t) / release if release else 1.0)
        out.append(s * volume * max(env, 0.0))
    return out


def noise(seconds, volume=0.5, smooth=0.0, decay=0.0):
    out, last = [], 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        v = rng.uniform(-1, 1)
        last = last * smooth + v * (1 - smooth)
        env = math.exp(-decay * t) if decay else 1.0
        out.append(last * volume * env)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def seq(*parts):
    out = []
    for p in parts:
        out += p
    return out


def decaying(samples, rate):
    return [s * math.exp(-rate * i / RATE) for i, s in enumerate(samples)]


def vowel(base, seconds, formants, volume=0.5, glide=0.0):
    """A voice-like sound: a buzzing base note shaped by a few formant tones."""
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = base * (1 + glide * t / seconds)
        phase += 2 * math.pi * f / RATE
        s = sum(math.sin(phase * round(fm / f)) / (k + 1) for k, fm in enumerate(formants))
        env = min(1.0, t / 0.03, (seconds - t) / 0.08)
        out.append(s * volume * 0.5 * max(env, 0.0))
    return out


def melody(notes, beat, shape="triangle", volume=0.35):
    return seq(*[tone(440 * 2 ** ((n - 9) / 12), beat * d, volume, shape) if n is not None else silence(beat * d)
                 for n, d in notes])


def song(notes, bass, beat):
    return mix(melody(notes, beat), melody(bass, beat, "square", 0.12))


CLIPS = {
    # Music: the menu's and the city's themes, and two radio songs.
    "menu_theme": lambda: song([(0, 1), (4, 1), (7, 1), (12, 1), (7, 1), (4, 1), (5, 1), (9, 1)],
                               [(-12, 4), (-7, 4)], 0.4),
    "city_theme": lambda: song([(2, 1), (5, 1), (9, 2), (7, 1), (5, 1), (4, 2)], [(-10, 4), (-15, 4)], 0.4),
    "song_downtown": lambda: song([(7, 1), (7, 1), (9, 1), (7, 1), (12, 2), (11, 2), (7, 1), (9, 1), (7, 2)],
                                  [(-5, 4), (-12, 4), (-5, 4)], 0.3),
    "song_highway": lambda: song([(0, 1), (3, 1), (5, 1), (7, 3), (10, 1), (7, 1), (5, 2)], [(-12, 5), (-9, 5)], 0.3),
    # The radio and the sirens.
    "radio_switch": lambda: seq(noise(0.03, 0.8), noise(0.2, 0.25, 0.3, 12)),
    "police_siren": lambda: tone(lambda t: 900 + 350 * math.sin(2 * math.pi * t / 2 - math.pi / 2), 2.0, 0.5,
                                 "saw", 0.01, 0.01),
    "ambulance_siren": lambda: seq(tone(960, 0.5, 0.5, "square", 0.01, 0.01), tone(770, 0.5, 0.5, "square", 0.01, 0.01),
                                   tone(960, 0.5, 0.5, "square", 0.01, 0.01), tone(770, 0.5, 0.5, "square", 0.01, 0.01)),
    # Cars.
    "engine_idle": lambda: [s * (0.7 + 0.3 * math.sin(2 * math.pi * 8 * i / RATE))
                            for i, s in enumerate(mix(tone(48, 1.0, 0.4, "saw", 0, 0), noise(1.0, 0.1, 0.9)))],
    "door_open": lambda: seq(noise(0.05, 0.5, 0.5), tone(lambda t: 300 - 200 * t, 0.4, 0.3, "saw", 0.02, 0.1)),
    "door_close": lambda: mix(decaying(tone(70, 0.4, 0.8, "sine", 0.002, 0.05), 12), noise(0.08, 0.6, 0.6, 40)),
    "ramp_jump": lambda: tone(lambda t: 200 + 700 * t, 0.9, 0.4, "triangle"),
    # Effects by kind.
    "coin_pickup": lambda: seq(tone(988, 0.08, 0.5, "square"), tone(1319, 0.3, 0.5, "square", 0.005, 0.2)),
    "checkpoint_pass": lambda: seq(tone(660, 0.15, 0.5), tone(880, 0.4, 0.5, "sine", 0.01, 0.3)),
    "event_chime": lambda: decaying(mix(tone(1047, 0.6, 0.4), tone(1568, 0.6, 0.2)), 5),
    "event_whoosh": lambda: [s * math.sin(math.pi * i / (0.4 * RATE)) for i, s in enumerate(noise(0.4, 0.6, 0.85))],
    "cash_register": lambda: seq(noise(0.25, 0.3, 0.2, 6), decaying(tone(2093, 0.8, 0.5), 4)),
    "mission_accept": lambda: seq(tone(523, 0.15, 0.4), tone(659, 0.15, 0.4), tone(784, 0.4, 0.4)),
    "mission_reject": lambda: tone(180, 0.6, 0.4, "square"),
    "mission_complete": lambda: seq(tone(523, 0.15, 0.4), tone(659, 0.15, 0.4), tone(784, 0.15, 0.4),
                                    tone(1047, 0.8, 0.4, "triangle")),
    "mission_failed": lambda: seq(tone(392, 0.3, 0.4, "saw"), tone(330, 0.3, 0.4, "saw"), tone(262, 0.8, 0.4, "saw")),
    "count_three": lambda: tone(440, 0.3, 0.5, "square"),
    "count_two": lambda: tone(440, 0.3, 0.5, "square"),
    "count_one": lambda: tone(440, 0.3, 0.5, "square"),
    "count_go": lambda: tone(880, 0.7, 0.5, "square"),
    "Blip": lambda: tone(1200, 0.08, 0.4, "square"),
    # Animals and people.
    "dog_bark": lambda: seq(mix(vowel(320, 0.12, [700, 1200], 0.7, -0.4), noise(0.12, 0.2)), silence(0.1),
                            mix(vowel(300, 0.15, [650, 1100], 0.7, -0.4), noise(0.15, 0.2))),
    "dog_cry": lambda: tone(lambda t: 900 - 500 * t, 0.8, 0.4, "sine", 0.02, 0.2, vibrato=6),
    "deer_call": lambda: tone(lambda t: 600 + 500 * math.sin(math.pi * t / 0.9), 0.9, 0.4, "sine", 0.05, 0.2),
    "deer_cry": lambda: tone(lambda t: 1200 - 600 * t, 0.6, 0.4, "triangle", 0.01, 0.2),
    "camel_grunt": lambda: mix(vowel(90, 0.8, [400, 900], 0.6, -0.3), noise(0.8, 0.15, 0.7)),
    "man_hey": lambda: vowel(140, 0.4, [700, 1700], 0.6, 0.3),
    "man_ouch": lambda: vowel(180, 0.5, [600, 1000], 0.6, -0.5),
    "dancer_cry": lambda: vowel(260, 0.6, [850, 1900], 0.6, -0.4),
    "dancer_shout": lambda: vowel(240, 0.4, [800, 2000], 0.6, 0.4),
    "stroller_cry": lambda: tone(lambda t: 520 + 80 * math.sin(2 * math.pi * 4 * t), 0.9, 0.4, "triangle", 0.05, 0.2),
    # Passengers: a greeting at the kerb, a word of thanks at the drop-off.
    "passenger_hello": lambda: seq(vowel(150, 0.2, [500, 1500], 0.6, 0.2), vowel(170, 0.3, [450, 900], 0.6, -0.2)),
    "passenger_hi": lambda: vowel(230, 0.35, [750, 2200], 0.6, 0.3),
    "passenger_hey_taxi": lambda: seq(vowel(200, 0.2, [700, 1900], 0.6, 0.3), silence(0.05),
                                      vowel(210, 0.15, [750, 1700], 0.6), vowel(240, 0.2, [300, 2300], 0.6, 0.2)),
    "passenger_thanks": lambda: seq(noise(0.05, 0.3, 0.5), vowel(190, 0.3, [700, 1600], 0.6, -0.1),
                                    noise(0.1, 0.2, 0.4)),
    "passenger_bye": lambda: seq(vowel(160, 0.15, [400, 800], 0.5), vowel(180, 0.35, [700, 1400], 0.6, -0.3)),
}


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = 0.9 / peak if peak > 0.9 else 1.0
    data = bytes(max(0, min(255, int(128 + 127 * s * gain))) for s in samples)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(data)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, make in CLIPS.items():
        write(name, make())
    print(f"wrote {len(CLIPS)} clips to {OUT}")


if __name__ == "__main__":
    main()
