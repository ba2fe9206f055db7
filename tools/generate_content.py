#!/usr/bin/env python3
"""Builds the dictionaries and level files under assets/ from Debian's SCOWL
word lists (package "scowl", /usr/share/dict/scowl).

Run from anywhere:  python3 tools/generate_content.py [--check]

The output depends only on the installed lists, the reviewed lists in
tools/wordlists/ and the fixed seed below, so a rebuild on the same SCOWL
release reproduces the committed files byte for byte. --check rebuilds in
memory and fails when a committed file differs.
"""

import argparse
import random
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
LISTS = ROOT / "tools" / "wordlists"
SCOWL = Path("/usr/share/dict/scowl")

SEED = "tavrenquil-content-1"

# SCOWL sizes, smallest (most common) first. The dictionary accepts every word
# up to DICTIONARY_SIZE; solutions come from the smaller sizes.
SIZES = (10, 20, 35, 40, 50, 55, 60, 70, 80)
VARIANTS = ("english", "american")
DICTIONARY_SIZE = 80
# The words the solution filters judge against (is this a plural of another
# word?). Fixed apart from DICTIONARY_SIZE, so that accepting more guesses
# never moves a solution: players' results and saved games refer to level
# numbers.
FILTER_SIZE = 70
NORMAL_SIZE = 20  # Normal packs: among the most common words
HARD_SIZES = (35,)  # Hard packs: known, but less common
DAILY_SIZE = 35  # daily packs: every common word

NUMBERED_LEVELS = 50
DAILY_LEVELS = 1400
# The three daily packs of one length never show the same word within this
# many days of each other.
DAILY_SPACING = 30

DIRECTIONS = "tblr"


def read_ordered_list(name):
    """A reviewed list: one word per line, '#' starts a comment."""
    words = []
    for line in (LISTS / name).read_text(encoding="utf-8").splitlines():
        word = line.split("#", 1)[0].strip().lower()
        if word:
            words.append(word)
    return words


def read_list(name):
    return set(read_ordered_list(name))


def read_scowl():
    """Every plain lower-case a-z word up to DICTIONARY_SIZE, with the smallest
    size it appears in. Capitalised words (proper names), abbreviations,
    words with apostrophes or accents are left out by the pattern and by the
    choice of the "words" lists."""
    rank = {}
    for size in SIZES:
        if size > DICTIONARY_SIZE:
            continue
        for variant in VARIANTS:
            path = SCOWL / f"{variant}-words.{size}"
            for line in path.read_text(encoding="utf-8").splitlines():
                word = line.strip()
                if re.fullmatch("[a-z]+", word) and word not in rank:
                    rank[word] = size
    return rank


def inflection_of(word, words):
    """The base word when `word` is a plural, verb form or comparative that
    a simple rule derives from another word of the list, else None."""

    def base(candidate):
        return candidate if len(candidate) >= 2 and candidate in words else None

    def first(*candidates):
        for candidate in candidates:
            if candidate and base(candidate):
                return candidate
        return None

    stem = word
    found = None
    if word.endswith("s") and not word.endswith("ss"):
        found = first(
            word[:-1],
            word[:-2] if word.endswith("es") else None,
            word[:-3] + "y" if word.endswith("ies") else None,
            word[:-3] + "f" if word.endswith("ves") else None,
            word[:-3] + "fe" if word.endswith("ves") else None,
        )
    elif word.endswith("ed"):
        stem = word[:-2]
        found = first(
            stem,
            word[:-1],
            stem[:-1] if len(stem) > 2 and stem[-1] == stem[-2] else None,
            stem[:-1] + "y" if stem.endswith("i") else None,
        )
    elif word.endswith("ing"):
        stem = word[:-3]
        found = first(
            stem,
            stem + "e",
            stem[:-1] if len(stem) > 2 and stem[-1] == stem[-2] else None,
            stem[:-1] + "ie" if stem.endswith("y") else None,
        )
    elif word.endswith("est") or word.endswith("er"):
        # Comparatives and superlatives only: nicer/nicest, bigger/biggest.
        # Other -er words (water, tower, owner) are words in their own right.
        stem = word[:-3] if word.endswith("est") else word[:-2]
        other = stem + ("er" if word.endswith("est") else "est")
        if other in words:
            found = first(
                stem,
                stem + "e",
                stem[:-1] if len(stem) > 2 and stem[-1] == stem[-2] else None,
                stem[:-1] + "y" if stem.endswith("i") else None,
            )
    return found


class Content:
    def __init__(self):
        self.rank = read_scowl()
        self.words = set(self.rank)
        self.filter_words = {w for w, size in self.rank.items() if size <= FILTER_SIZE}
        self.excluded = read_list("excluded.txt")
        self.inflected = read_list("inflected.txt")
        self.not_inflected = read_list("not-inflected.txt")
        self.practice = read_ordered_list("practice.txt")
        unknown = (self.not_inflected | set(self.practice)) - self.words
        if unknown:
            sys.exit(f"reviewed words missing from the dictionary: {sorted(unknown)}")

    def dictionary(self, length):
        return sorted(w.upper() for w in self.words if len(w) == length)

    def is_solution_word(self, word):
        if word in self.excluded or word in self.inflected:
            return False
        if word in self.not_inflected:
            return True
        return inflection_of(word, self.filter_words) is None

    def pool(self, length, sizes):
        return sorted(
            w
            for w in self.words
            if len(w) == length and self.rank[w] in sizes and self.is_solution_word(w)
        )


def sizes_up_to(limit):
    return tuple(s for s in SIZES if s <= limit)


def directions_for(rng, length):
    """One direction per column. At least two different directions and none
    on more than three columns: a word revealed from one edge only would be
    the Normal mode in disguise."""
    while True:
        line = "".join(rng.choice(DIRECTIONS) for _ in range(length))
        if len(set(line)) >= 2 and max(line.count(d) for d in DIRECTIONS) <= 3:
            return line


def spaced_daily_orders(rng, pool, packs):
    """`packs` orders of DAILY_LEVELS distinct words each, drawn from pool, so
    that packs of the same length do not show one word close in time."""
    orders = []
    for _ in range(packs):
        order = pool[:]
        rng.shuffle(order)
        order = order[:DAILY_LEVELS]
        for _ in range(50):
            clashes = [i for i, w in enumerate(order) if clashes_with(w, i, orders)]
            if not clashes:
                break
            unused = [w for w in pool if w not in set(order)]
            for i in clashes:
                # Swap with a later or unused word that fits here.
                candidates = list(range(len(order))) + unused
                rng.shuffle(candidates)
                for candidate in candidates:
                    if isinstance(candidate, int):
                        other = order[candidate]
                        if not clashes_with(other, i, orders) and not clashes_with(
                            order[i], candidate, orders
                        ):
                            order[i], order[candidate] = other, order[i]
                            break
                    elif not clashes_with(candidate, i, orders):
                        unused.remove(candidate)
                        unused.append(order[i])
                        order[i] = candidate
                        break
        else:
            sys.exit("could not space the daily words; the pool is too small")
        orders.append(order)
    return orders


def clashes_with(word, day, orders):
    for order in orders:
        low = max(0, day - DAILY_SPACING)
        if word in order[low : day + DAILY_SPACING + 1]:
            return True
    return False


def build(content):
    rng = random.Random(SEED)
    files = {}
    files["Dictionary/Dictionary5.txt"] = content.dictionary(5)
    files["Dictionary/Dictionary6.txt"] = content.dictionary(6)

    files["Levels/Practice.txt"] = [w.upper() for w in content.practice]
    used = set(content.practice)

    normal = [w for w in content.pool(5, sizes_up_to(NORMAL_SIZE)) if w not in used]
    rng.shuffle(normal)
    hard = [w for w in content.pool(5, HARD_SIZES) if w not in used]
    rng.shuffle(hard)
    for pack in range(3):
        chosen = normal[pack * NUMBERED_LEVELS : (pack + 1) * NUMBERED_LEVELS]
        files[f"Levels/Normal{pack + 1}.txt"] = [w.upper() for w in chosen]
        chosen = hard[pack * NUMBERED_LEVELS : (pack + 1) * NUMBERED_LEVELS]
        files[f"Levels/Hard{pack + 1}.txt"] = [w.upper() for w in chosen]

    for length in (5, 6):
        pool = content.pool(length, sizes_up_to(DAILY_SIZE))
        if len(pool) < DAILY_LEVELS:
            sys.exit(f"only {len(pool)} daily words of {length} letters")
        plain, plus, pro = spaced_daily_orders(rng, pool, 3)
        files[f"Levels/Daily{length}.txt"] = [w.upper() for w in plain]
        files[f"Levels/Daily{length}-Plus.txt"] = [
            f"{w.upper()}#{directions_for(rng, length)}" for w in plus
        ]
        files[f"Levels/Daily{length}-Pro.txt"] = [
            f"{w.upper()}#{directions_for(rng, length)}" for w in pro
        ]
    # One entry per line, no final line feed: the readers split at every line
    # feed and a trailing one would add an empty level.
    return {name: "\n".join(lines) for name, lines in files.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files")
    parser.add_argument("--stats", action="store_true", help="print pool sizes")
    args = parser.parse_args()
    content = Content()
    if args.stats:
        for length in (5, 6):
            print(f"dictionary {length}: {len(content.dictionary(length))} words")
        print(f"normal pool: {len(content.pool(5, sizes_up_to(NORMAL_SIZE)))}")
        print(f"hard pool: {len(content.pool(5, HARD_SIZES))}")
        for length in (5, 6):
            print(f"daily {length} pool: {len(content.pool(length, sizes_up_to(DAILY_SIZE)))}")
        unused = sorted((content.excluded | content.inflected) - content.words)
        if unused:
            print(f"reviewed words not in the dictionary: {unused}")
    files = build(content)
    stale = []
    for name, text in sorted(files.items()):
        path = ASSETS / name
        if args.check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(name)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8", newline="\n")
    if stale:
        sys.exit("out of date: " + ", ".join(stale))


if __name__ == "__main__":
    main()
