#!/usr/bin/env python3
"""Writes a generated help project for the search comparison (bench/compare.sh).

    generate_project.py FOLDER [TOPICS]

FOLDER/BENCH.HPJ with its topic files FOLDER/topicsNN.rtf (1,000 topics a file); TOPICS is
40000 unless given. The text is English-like: words drawn with a Zipf distribution from a
vocabulary of common words and made-up ones, in sentences with commas and full stops, about
2,200 characters a topic (so that 400,000 topics stay within the gigabyte of topic files the
project reader takes in). The words the comparison looks up have a fixed share of the topics,
the same in every run:
  zeppelin   about one topic in 1,000 (the rare word)
  paper      most topics, many times (the common word)
  print...   print, printer, printing, prints, reprint, blueprint (the prefix print*)
  tray, jam  two fifths and a quarter of the topics (three terms with AND, NEAR)
"""
import os
import sys

COMMON = ("the of and to a in is it you that for on with as are be this by from or "
          "have not at can all your one when which if will there more other use its "
          "set page menu file dialog window option choose select click setting driver "
          "document text line size type color sheet cover light button cable port "
          "ink cartridge head nozzle clean quality feed edge guide stack lever").split()
WORDS_AT_RANK = ["paper", "printer", "print", "printing", "prints", "reprint", "blueprint"]
SYLLABLES = "ka lo mi ne ru sa te vo di pa fe go hu ji ko la me ni po qu ra si tu ve wa xe yo zu".split()


class Random:
    """A small linear congruential generator, so that every run writes the same text."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return self.state >> 33

    def below(self, n):
        return self.next() % n


def vocabulary(rng):
    words = list(COMMON) + WORDS_AT_RANK
    seen = set(words) | {"zeppelin", "tray", "jam"}
    while len(words) < 6000:
        w = "".join(SYLLABLES[rng.below(len(SYLLABLES))] for _ in range(2 + rng.below(3)))
        if w not in seen:
            seen.add(w)
            words.append(w)
    # Zipf weights: rank r has weight 1/(r+1); a table of 1 << 16 draws.
    total = sum(1.0 / (r + 1) for r in range(len(words)))
    table, acc, r = [], 0.0, 0
    size = 1 << 16
    for i in range(size):
        target = (i + 0.5) / size * total
        while acc + 1.0 / (r + 1) < target and r < len(words) - 1:
            acc += 1.0 / (r + 1)
            r += 1
        table.append(words[r])
    return table


def topic_text(rng, table, number):
    out = []
    length = 0
    sentence = 0
    while length < 2200:
        n = 6 + rng.below(14)
        words = [table[rng.below(len(table))] for _ in range(n)]
        if (sentence == 1 and number % 5 == 0) or (sentence == 3 and number % 5 == 1):
            words.insert(rng.below(n), "tray")
        if sentence == 2 and number % 4 == 0:
            words.insert(rng.below(n), "jam")
        if number % 997 == 3 and sentence == 4:
            words.insert(rng.below(n), "zeppelin")
        words[0] = words[0].capitalize()
        if n > 9:
            words[n // 2] += ","
        s = " ".join(words) + "."
        out.append(s)
        length += len(s) + 1
        sentence += 1
        if sentence % 6 == 0:
            out.append("\\par\n")
    return " ".join(out)


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: generate_project.py FOLDER [TOPICS]")
    folder = sys.argv[1]
    topics = int(sys.argv[2]) if len(sys.argv) > 2 else 40000
    os.makedirs(folder, exist_ok=True)
    rng = Random(12)
    table = vocabulary(rng)
    per_file = 1000
    files = []
    for f in range((topics + per_file - 1) // per_file):
        name = "topics%02d.rtf" % f
        files.append(name)
        with open(os.path.join(folder, name), "w", encoding="ascii") as out:
            out.write("{\\rtf1\\ansi\\deff0\n{\\fonttbl{\\f0\\fswiss Arial;}}\n")
            for t in range(f * per_file, min(topics, (f + 1) * per_file)):
                out.write("#{\\footnote # topic_%d}${\\footnote $ Topic %d: %s %s}"
                          "K{\\footnote K %s;%s}\n"
                          % (t, t, table[rng.below(len(table))].capitalize(),
                             table[rng.below(len(table))], table[rng.below(len(table))],
                             table[rng.below(len(table))]))
                out.write(topic_text(rng, table, t))
                out.write("\\par\n\\page\n")
            out.write("}\n")
    with open(os.path.join(folder, "BENCH.HPJ"), "w", encoding="ascii") as out:
        out.write("[OPTIONS]\nTITLE=Search Comparison\n\n[FILES]\n")
        out.write("".join(name + "\n" for name in files))


if __name__ == "__main__":
    main()
