#!/usr/bin/env python3
"""Writes a help project of real English prose for the search comparison (bench/compare.sh).

    generate_prose_project.py FOLDER [TOPICS]

The text comes from this machine's own documentation: the manual pages of /usr/share/man
(man1 to man9, English; the formatting requests are dropped) and the text files of
/usr/share/doc (changelogs, NEWS, READMEs, *.txt and *.md; not the copyright files, which
repeat the same few licences). It is cut, in the order of the sorted file names, into topics
of about 2,100 characters of whole paragraphs; each topic's title is the start of its first
sentence. When the documentation runs out before TOPICS topics (40000 unless given), it is
taken again from the start. Characters outside the Windows code page become "?", and braces
parentheses (a brace starts a picture or window reference in a topic file).

FOLDER/PROSE.HPJ with its topic files FOLDER/prose####.rtf (1,000 topics a file).
"""
import gzip
import os
import re
import sys

TOPIC_LENGTH = 2100
BRACES = str.maketrans("{}", "()")
TITLE_LENGTH = 48

ROFF_TEXT_MACROS = {"SH", "SS", "B", "I", "BI", "BR", "IB", "IR", "RB", "RI", "SM", "SB"}
ROFF_BREAKS = {"PP", "P", "LP", "TP", "IP", "sp", "br", "HP", "RS", "RE", "nf", "fi", "EX", "EE"}
ROFF_CHARACTERS = {"aq": "'", "dq": '"', "em": "-", "en": "-", "bu": "*", "lq": '"', "rq": '"',
                   "oq": "'", "cq": "'", "co": "(c)", "rg": "(R)", "mu": "x", "ti": "~", "ha": "^"}
ROFF_ESCAPE = re.compile(r"\\(?:f(?:\[[^\]]*\]|\(..|.)|\((..)|\*(?:\[[^\]]*\]|\(..|.)|s[+-]?\d+|"
                         r"[-e&|^0 c]|n(?:\[[^\]]*\]|\(..|.)|.)")


def roff_escape(match):
    text = match.group(0)
    if match.group(1):
        return ROFF_CHARACTERS.get(match.group(1), "")
    if text in ("\\-", "\\e"):
        return "-" if text == "\\-" else "\\"
    if text in ("\\0", "\\ "):
        return " "
    if text[1] in "f*sn&|^c":
        return ""
    return text[1:]


def manual_page_text(raw):
    """The running text of a manual page, paragraphs separated by blank lines."""
    out = []
    for line in raw.splitlines():
        if line.startswith(('.\\"', "'\\\"", '\\"')):
            continue
        if line.startswith((".", "'")):
            parts = line[1:].split(None, 1)
            name = parts[0] if parts else ""
            if name in ROFF_TEXT_MACROS and len(parts) > 1:
                if name in ("SH", "SS"):
                    out.append("")
                line = parts[1].replace('"', "")
            else:
                if name in ROFF_BREAKS or name in ("SH", "SS"):
                    out.append("")
                continue
        out.append(ROFF_ESCAPE.sub(roff_escape, line))
    return "\n".join(out)


def read_text(path):
    try:
        opener = gzip.open if path.endswith(".gz") else open
        with opener(path, "rb") as f:
            data = f.read(4_000_000)
    except (OSError, EOFError):
        return ""
    if b"\0" in data[:4096]:
        return ""  # not text
    text = data.decode("utf-8", errors="replace")
    if "/man/" in path:
        text = manual_page_text(text)
    return text


def sources():
    man = []
    for section in range(1, 10):
        folder = "/usr/share/man/man%d" % section
        if os.path.isdir(folder):
            man += [os.path.join(folder, n) for n in sorted(os.listdir(folder))]
    docs = []
    for root, dirs, files in os.walk("/usr/share/doc"):
        dirs.sort()
        for name in sorted(files):
            lower = name.lower()
            if lower.startswith("copyright") or lower.endswith((".html", ".htm", ".pdf", ".png")):
                continue
            if (lower.startswith(("changelog", "news", "readme")) or lower.endswith(
                    (".txt", ".txt.gz", ".md", ".md.gz"))):
                docs.append(os.path.join(root, name))
    return man + docs


def paragraphs():
    """The paragraphs, each of at least four words; a long one in pieces of a topic's length."""
    for path in sources():
        for block in re.split(r"\n\s*\n", read_text(path)):
            words = block.split()
            if len(words) < 4:
                continue
            piece, length = [], 0
            for word in words:
                piece.append(word)
                length += len(word) + 1
                if length >= TOPIC_LENGTH:
                    yield " ".join(piece)
                    piece, length = [], 0
            if piece:
                yield " ".join(piece)


def cp1252(text):
    # Braces become parentheses: a brace in topic text starts a reference ({bmc ...},
    # {ewl ...}) for the help compiler.
    return text.translate(BRACES).encode("cp1252", errors="replace")


def rtf_text(data):
    """Windows code-page bytes as RTF text."""
    out = bytearray()
    for b in data:
        if b == 0x5C:
            out += b"\\\\"
        elif b >= 0x80 or b < 0x20:
            out += b"\\'%02x" % b
        else:
            out.append(b)
    return bytes(out)


def topics(count):
    """(title, text) pairs of the prose, taken again from the start when it runs out."""
    made = 0
    while made < count:
        taken = 0
        text = []
        length = 0
        for paragraph in paragraphs():
            text.append(paragraph)
            length += len(paragraph) + 1
            if length >= TOPIC_LENGTH:
                body = " ".join(text)
                title = re.split(r"[.:;!?]\s", body, 1)[0][:TITLE_LENGTH].rstrip()
                yield title, body
                made += 1
                taken += 1
                text, length = [], 0
                if made == count:
                    return
        if taken == 0:
            sys.exit("generate_prose_project.py: no documentation found in /usr/share/doc or /usr/share/man")


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: generate_prose_project.py FOLDER [TOPICS]")
    folder = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 40000
    os.makedirs(folder, exist_ok=True)
    per_file = 1000
    files = []
    out = None
    for n, (title, body) in enumerate(topics(count)):
        if n % per_file == 0:
            if out:
                out.write(b"}\n")
                out.close()
            name = "prose%04d.rtf" % (n // per_file)
            files.append(name)
            out = open(os.path.join(folder, name), "wb")
            out.write(b"{\\rtf1\\ansi\\deff0\n{\\fonttbl{\\f0\\fswiss Arial;}}\n")
        out.write(b"#{\\footnote # P%06d}${\\footnote $ " % n + rtf_text(cp1252(title)) + b"}\n")
        out.write(rtf_text(cp1252(body)))
        out.write(b"\\par\n\\page\n")
    if out:
        out.write(b"}\n")
        out.close()
    with open(os.path.join(folder, "PROSE.HPJ"), "w", encoding="ascii") as hpj:
        hpj.write("[OPTIONS]\nTITLE=Prose Comparison\n\n[FILES]\n")
        hpj.write("".join(name + "\n" for name in files))


if __name__ == "__main__":
    main()
