#!/usr/bin/env python3
"""Writes one seeded benchmark text for scripts/benchmark-cli.sh.

    make-workload.py KIND PATH

KIND is one of:
  distinct   2 million distinct random lower-case words (about 18 MB)
  nonascii   42 MB of Cyrillic, Greek and accented Latin words, Zipf
             distributed over 60,000 distinct words
  short      42 MB of one- and two-letter words
The same KIND always gives the same bytes.
"""
import random
import sys

MB = 1_000_000


def write_lines(path, words, per_line=12):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        for start in range(0, len(words), per_line):
            out.write(" ".join(words[start:start + per_line]))
            out.write("\n")


def distinct(path, rng):
    letters = "abcdefghijklmnopqrstuvwxyz"
    seen = set()
    words = []
    while len(words) < 2_000_000:
        word = "".join(rng.choice(letters) for _ in range(rng.randint(5, 11)))
        if word not in seen:
            seen.add(word)
            words.append(word)
    write_lines(path, words)


def nonascii(path, rng):
    alphabets = [
        "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЭЮЯ",
        "αβγδεζηθικλμνξοπρστυφχψωάέήίόύώΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ",
        "aàâäbcçdeéèêëfghiîïjklmnoôöpqrstuùûüvwxyzßñåøæ",
    ]
    vocabulary = set()
    while len(vocabulary) < 60_000:
        alphabet = rng.choice(alphabets)
        vocabulary.add("".join(rng.choice(alphabet) for _ in range(rng.randint(2, 12))))
    vocabulary = sorted(vocabulary)
    rng.shuffle(vocabulary)
    weights = [1.0 / (rank + 1) for rank in range(len(vocabulary))]
    words = []
    size = 0
    while size < 42 * MB:
        chunk = rng.choices(vocabulary, weights=weights, k=100_000)
        words.extend(chunk)
        size += sum(len(w.encode()) + 1 for w in chunk)
    write_lines(path, words)


def short(path, rng):
    letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
    vocabulary = list(letters) + [a + b for a in letters for b in letters]
    words = []
    size = 0
    while size < 42 * MB:
        chunk = rng.choices(vocabulary, k=100_000)
        words.extend(chunk)
        size += sum(len(w) + 1 for w in chunk)
    write_lines(path, words, per_line=20)


def main():
    kind, path = sys.argv[1], sys.argv[2]
    generators = {"distinct": distinct, "nonascii": nonascii, "short": short}
    generators[kind](path, random.Random(20261215))


if __name__ == "__main__":
    main()
