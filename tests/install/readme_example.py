#!/usr/bin/env python3
"""readme_example.py README LANG OUT
readme_example.py --run-line README LANG

Writes the README's first code block of language LANG (```LANG) to OUT, as
printed, and prints the output the README says it gives: the first
"prints `...`" in the text after the block, before the next heading.
With --run-line, prints the first line of the first ```sh block after that
block, before the next heading: the command the README gives to run it.
Fails when the block, its stated output or the run line is missing, so an
example cannot lose its check by being reworded.
"""
import re
import sys


def block(text, lang):
    """The lines of the README, the first ```lang block's code span and the
    lines after it up to the next heading."""
    lines = text.splitlines(keepends=True)
    try:
        start = lines.index("```" + lang + "\n") + 1
        end = lines.index("```\n", start)
    except ValueError:
        sys.exit(f"readme_example: no ```{lang} block")
    after = []
    for line in lines[end + 1:]:
        if line.startswith("#"):
            break
        after.append(line)
    return lines, start, end, after


def run_line(text, lang):
    _, _, _, after = block(text, lang)
    if "```sh\n" in after:
        i = after.index("```sh\n") + 1
        if i < len(after) and after[i].strip() and not after[i].startswith("```"):
            return after[i].strip()
    sys.exit(f"readme_example: no run line after the ```{lang} block")


def example(text, lang):
    lines, start, end, after = block(text, lang)
    stated = re.search(r"prints `([^`]+)`", " ".join(l.strip() for l in after))
    if not stated:
        sys.exit(f"readme_example: the text after the ```{lang} block does not say what it prints")
    return "".join(lines[start:end]), stated.group(1)


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--run-line":
        with open(sys.argv[2], encoding="utf-8") as f:
            print(run_line(f.read(), sys.argv[3]))
        return
    if len(sys.argv) != 4:
        sys.exit("usage: readme_example.py README LANG OUT | --run-line README LANG")
    readme, lang, out = sys.argv[1:]
    with open(readme, encoding="utf-8") as f:
        code, stated = example(f.read(), lang)
    with open(out, "w", encoding="utf-8") as f:
        f.write(code)
    print(stated)


main()
