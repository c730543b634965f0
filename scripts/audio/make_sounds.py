#!/usr/bin/env python3
"""Synthesises the game's sound effects (16-bit mono WAV) and music loops (Ogg Vorbis, encoded
by wav2ogg.c, which this script builds with the system's libvorbisenc) into assets/audio/.

Every sound is made from a fixed seed, so running it again rewrites the same files.
Usage: scripts/audio/make_sounds.py [out_dir]
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = bytearray()
        for s in samples:
            frames += struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000))
        w.writeframes(bytes(frames))


def env(i, n, attack=0.01, release=0.3):
    t = i / RATE
    length = n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / (length * release)) if release > 0 else 1.0
    return max(0.0, a * r)


def tone(freq0, freq1, dur, wave_kind="sine", vol=0.6, attack=0.005, release=0.5, vibrato=0.0):
    n = int(dur * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq0 + (freq1 - freq0) * (i / n)
        if vibrato:
            f *= 1 + 0.02 * math.sin(2 * math.pi * vibrato * i / RATE)
        phase += 2 * math.pi * f / RATE
        if wave_kind == "sine":
            v = math.sin(phase)
        elif wave_kind == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
            v *= 0.5
        elif wave_kind == "saw":
            v = ((phase / math.pi) % 2.0) - 1.0
            v *= 0.5
        else:  # triangle
            v = 2 * abs(((phase / math.pi) % 2.0) - 1.0) - 1.0
        out.append(v * vol * env(i, n, attack, release))
    return out


def noise(dur, vol=0.5, seed=1, lowpass=0.3, release=0.8):
    rnd = random.Random(seed)
    n = int(dur * RATE)
    out = []
    y = 0.0
    for i in range(n):
        y += lowpass * (rnd.uniform(-1, 1) - y)
        out.append(y * vol * env(i, n, 0.002, release))
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def seq(*parts, gap=0.0):
    out = []
    for p in parts:
        out += p + [0.0] * int(gap * RATE)
    return out


def arpeggio(notes, step, kind="triangle", vol=0.4):
    return seq(*[tone(f, f, step, kind, vol, 0.003, 0.6) for f in notes])


# The effects, named as the sound table names them.
EFFECTS = {
    "SFX_CharacterAttack": lambda: mix(tone(900, 300, 0.08, "square", 0.35), noise(0.06, 0.3, 2, 0.6)),
    "SFX_CharacterDie": lambda: tone(500, 120, 0.25, "saw", 0.4),
    "SFX_ButtonClick": lambda: tone(1400, 1100, 0.04, "sine", 0.5, 0.001, 0.7),
    "SFX_ButtonClose": lambda: tone(900, 600, 0.06, "sine", 0.5, 0.001, 0.7),
    "SFX_CardUpgrade": lambda: arpeggio([523, 659, 784, 1047], 0.06),
    "SFX_Impact": lambda: mix(noise(0.15, 0.7, 3, 0.2), tone(160, 60, 0.15, "sine", 0.6)),
    "SFX_Impact_1": lambda: mix(noise(0.12, 0.6, 4, 0.35), tone(220, 80, 0.12, "sine", 0.5)),
    "SFX_Ingame_Hero_Upgrade": lambda: arpeggio([392, 523, 659, 784, 1047], 0.07, "square", 0.3),
    "SFX_Ingame_Capacity_LevelUp": lambda: arpeggio([440, 554, 659, 880], 0.08),
    "SFX_MoneyCollect": lambda: seq(tone(1318, 1318, 0.05, "square", 0.3), tone(1760, 1760, 0.12, "square", 0.3)),
    "SFX_Level_Complete": lambda: arpeggio([523, 659, 784, 1047, 784, 1047, 1319], 0.11, "triangle", 0.45),
    "SFX_FlyCoin": lambda: tone(1200, 2400, 0.12, "sine", 0.35),
    "SFX_TriggerWheel": lambda: mix(tone(300, 900, 0.2, "saw", 0.3), noise(0.2, 0.15, 5, 0.5)),
    "SFX_DropCard": lambda: mix(noise(0.08, 0.5, 6, 0.4), tone(400, 250, 0.08, "sine", 0.4)),
    "SFX_Timeline_new": lambda: arpeggio([392, 494, 587, 784], 0.12, "sine", 0.45),
    "SFX_Firework": lambda: seq(tone(300, 1500, 0.35, "sine", 0.2), noise(0.5, 0.6, 7, 0.5)),
    "SFX_TowerDestroy": lambda: mix(noise(0.7, 0.8, 8, 0.1), tone(120, 40, 0.7, "saw", 0.4)),
    "SFX_RateUs": lambda: arpeggio([659, 784, 988], 0.09, "sine", 0.45),
    "SFX_FeatureUnlock": lambda: arpeggio([523, 784, 1047, 1568], 0.1, "triangle", 0.45),
    "SFX_Samurai_Attack": lambda: mix(noise(0.18, 0.5, 9, 0.8), tone(2000, 600, 0.18, "sine", 0.2)),
    "SFX_Thunder_Attack": lambda: mix(noise(0.6, 0.9, 10, 0.15), tone(80, 40, 0.6, "saw", 0.3)),
    "SFX_Fireword_Oneshot": lambda: noise(0.4, 0.7, 11, 0.45),
    "SFX_Punch_Attack": lambda: mix(noise(0.1, 0.7, 12, 0.25), tone(140, 70, 0.1, "sine", 0.7)),
    "SFX_Scientist_Attack": lambda: tone(600, 1800, 0.2, "square", 0.25, vibrato=30),
    "SFX_Break_Gate": lambda: mix(noise(0.35, 0.7, 13, 0.5), tone(700, 200, 0.35, "square", 0.2)),
    "SFX_KeyBP": lambda: seq(tone(1568, 1568, 0.05, "sine", 0.4), tone(2093, 2093, 0.15, "sine", 0.4)),
    "SFX_SpinHero": lambda: seq(*[tone(600 + 80 * k, 600 + 80 * k, 0.04, "square", 0.25) for k in range(10)]),
    "SFX_HeroSelected": lambda: arpeggio([784, 1175], 0.1, "triangle", 0.5),
    "SFX_Gacha": lambda: seq(noise(0.3, 0.3, 14, 0.6), arpeggio([784, 988, 1175, 1568], 0.08, "sine", 0.45)),
    "SFX_Boss_Attack": lambda: mix(tone(110, 55, 0.5, "saw", 0.5), noise(0.5, 0.5, 15, 0.12)),
    "SFX_Chainsaw_Impact": lambda: mix(tone(90, 110, 0.4, "saw", 0.4, vibrato=40), noise(0.4, 0.3, 16, 0.7)),
    "SFX_Wind_Impact": lambda: noise(0.5, 0.6, 17, 0.05, 0.6),
}


def music(name, chords, bpm, bars, seed):
    """A small loop: a bass line, a chord pad and a lead picked from the chord tones."""
    rnd = random.Random(seed)
    beat = 60.0 / bpm
    total = int(bars * 4 * beat * RATE)
    out = [0.0] * total
    for bar in range(bars):
        root, third, fifth = chords[bar % len(chords)]
        start = int(bar * 4 * beat * RATE)
        pad = mix(tone(root * 2, root * 2, 4 * beat, "sine", 0.10, 0.05, 0.2),
                  tone(third * 2, third * 2, 4 * beat, "sine", 0.08, 0.05, 0.2),
                  tone(fifth * 2, fifth * 2, 4 * beat, "sine", 0.08, 0.05, 0.2))
        for i, v in enumerate(pad):
            if start + i < total:
                out[start + i] += v
        for b in range(4):
            s = start + int(b * beat * RATE)
            bass = tone(root / 2, root / 2, beat * 0.9, "triangle", 0.35, 0.005, 0.5)
            for i, v in enumerate(bass):
                if s + i < total:
                    out[s + i] += v
            for half in range(2):
                if rnd.random() < 0.75:
                    f = rnd.choice([root, third, fifth, root * 2]) * 2
                    lead = tone(f, f, beat * 0.45, "square", 0.12, 0.005, 0.6)
                    s2 = s + int(half * beat * 0.5 * RATE)
                    for i, v in enumerate(lead):
                        if s2 + i < total:
                            out[s2 + i] += v
    # A short fade at both ends keeps the loop seam free of clicks.
    fade = int(0.01 * RATE)
    for i in range(fade):
        out[i] *= i / fade
        out[-1 - i] *= i / fade
    return out


def note(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def triad(root, minor=False):
    return (note(root), note(root + (3 if minor else 4)), note(root + 7))


MUSIC = {
    "BGM_Main_Loop": lambda: music("main", [triad(48), triad(45, True), triad(53), triad(55)], 112, 8, 101),
    "BGM_Battle_Loop": lambda: music("battle", [triad(45, True), triad(53), triad(48), triad(52, True)], 132, 8, 202),
    "BGM_Challenge_Loop": lambda: music("challenge", [triad(50, True), triad(46), triad(48), triad(45, True)], 124, 8, 303),
}


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "audio")
    os.makedirs(out_dir, exist_ok=True)
    for name, make in EFFECTS.items():
        write(os.path.join(out_dir, name + ".wav"), make())
        print(name)
    with tempfile.TemporaryDirectory() as tmp:
        encoder = os.path.join(tmp, "wav2ogg")
        source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wav2ogg.c")
        subprocess.run(["cc", "-O2", source, "-o", encoder, "-lvorbisenc", "-lvorbis", "-logg", "-lm"], check=True)
        for name, make in MUSIC.items():
            wav = os.path.join(tmp, name + ".wav")
            write(wav, make())
            subprocess.run([encoder, wav, os.path.join(out_dir, name + ".ogg")], check=True)
            print(name)


if __name__ == "__main__":
    main()
