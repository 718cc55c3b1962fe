#!/usr/bin/env python3
"""readme_example.py README LANG OUT

Writes the README's first code block of language LANG (```LANG) to OUT, as
printed, and prints the output the README says it gives: the first
"prints `...`" in the text after the block, before the next heading.
Fails when the block or its stated output is missing, so an example cannot
lose its check by being reworded.
"""
import re
import sys


def example(text, lang):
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
    stated = re.search(r"prints `([^`]+)`", " ".join(l.strip() for l in after))
    if not stated:
        sys.exit(f"readme_example: the text after the ```{lang} block does not say what it prints")
    return "".join(lines[start:end]), stated.group(1)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: readme_example.py README LANG OUT")
    readme, lang, out = sys.argv[1:]
    with open(readme, encoding="utf-8") as f:
        code, stated = example(f.read(), lang)
    with open(out, "w", encoding="utf-8") as f:
        f.write(code)
    print(stated)


main()
