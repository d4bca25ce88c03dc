#!/usr/bin/env python3
"""The catalogue's keys, read from the core's sources on their own: every
string literal (adjacent literals joined, as the compiler joins them) that
holds Japanese, outside comments. Each must have a translation in every
language's catalogue, with the same {1}..{9} placeholders; a translation
holds no kana. Prints every key missing, per language, and fails if any is
(a catalogue with no entry yet is only named).

  catalogue_keys.py SOURCE_ROOT          the check
  catalogue_keys.py SOURCE_ROOT --list   the keys, one a line (\\n as \\n)
"""
import pathlib
import re
import sys

JAPANESE = re.compile('[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]')
KANA = re.compile('[\u3040-\u30ff]')
PLACEHOLDER = re.compile(r'\{[1-9]\}')
IDEOGRAPH = re.compile('[\u4e00-\u9fff]')
# Texts the same in every language: each language's name in itself, the
# submenu's name in both, ふりがな (a Japanese thing), and the readings.
SAME_EVERYWHERE = {'日本語', '中文（简体）', '言語 / Language', 'ふりがな'}
LANGUAGES = {'English': 'CatalogueEnglish.cpp', 'Portuguese': 'CataloguePortuguese.cpp',
             'Chinese': 'CatalogueChinese.cpp'}


def simplified(text):
    """Whether every ideograph of a text is in GB 2312, the mainland's set of
    simplified characters: a Japanese form (図, 円, 様, 収) or a traditional
    one (線, 圓) is not."""
    try:
        ''.join(IDEOGRAPH.findall(text)).encode('gb2312')
        return True
    except UnicodeEncodeError:
        return False


def unescape(body):
    return (body.replace('\\n', '\n').replace('\\"', '"').replace("\\'", "'").replace('\\\\', '\\'))


def literals(text):
    """The string literals of C++ text, adjacent ones joined, comments skipped."""
    found, i, n = [], 0, len(text)
    current, last_end = None, -1
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            i = text.find('\n', i)
            i = n if i < 0 else i
            continue
        if text.startswith('/*', i):
            i = text.find('*/', i) + 2
            continue
        if c == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == '\\' else 1
            i = j + 1
            continue
        if c == '"':
            j = i + 1
            while text[j] != '"':
                j += 2 if text[j] == '\\' else 1
            body = unescape(text[i + 1:j])
            if current is not None and text[last_end:i].strip() == '':
                current += body
            else:
                if current is not None:
                    found.append(current)
                current = body
            last_end = j + 1
            i = j + 1
            continue
        i += 1
    if current is not None:
        found.append(current)
    return found


def source_keys(root):
    keys = set()
    for path in sorted((root / 'core').rglob('*')):
        if path.suffix not in ('.cpp', '.h') or path.name.startswith('Catalogue') or path.name == 'Readings.cpp':
            continue
        for literal in literals(path.read_text(encoding='utf-8')):
            if JAPANESE.search(literal) and literal not in SAME_EVERYWHERE:
                keys.add(literal)
    return keys


def catalogue(path):
    text = path.read_text(encoding='utf-8')
    # Entries are {"key", "text"}: the literals alternate, from the table on.
    text = text[text.index('Entries[] = {'):]
    pairs = [p for p in literals(text.replace('",\n', '", \n')) if p != '']
    return dict(zip(pairs[0::2], pairs[1::2]))


def main():
    root = pathlib.Path(sys.argv[1])
    keys = source_keys(root)
    if '--list' in sys.argv:
        for key in sorted(keys):
            print(key.replace('\n', '\\n'))
        return 0
    failed = False
    for language, name in LANGUAGES.items():
        entries = catalogue(root / 'core' / 'base' / name)
        if not entries:
            # A language whose catalogue is not begun shows Japanese; it is
            # listed, not failed, until its first entry.
            print(f'{language}: catalogue not begun ({len(keys)} keys)')
            continue
        missing = sorted(k for k in keys if k not in entries)
        for key in missing:
            print(f'{language}: missing "{key}"'.replace('\n', '\\n'))
        for key in sorted(k for k in keys if k in entries):
            text = entries[key]
            if sorted(PLACEHOLDER.findall(key)) != sorted(PLACEHOLDER.findall(text)):
                print(f'{language}: placeholders differ in "{key}"'.replace('\n', '\\n'))
                failed = True
            own = text.replace('中文（简体）', '').replace('中文', '')
            if KANA.search(own) or (language != 'Chinese' and JAPANESE.search(own)):
                print(f'{language}: Japanese left in "{text}"'.replace('\n', '\\n'))
                failed = True
            if language == 'Chinese' and not simplified(own):
                print(f'{language}: a form outside simplified Chinese in "{text}"'.replace('\n', '\\n'))
                failed = True
        failed = failed or bool(missing)
        print(f'{language}: {len(keys) - len(missing)} of {len(keys)} keys translated')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
