#!/usr/bin/python3
"""Short CSV files as other programs write them, in UTF-8 (without a
byte-order mark) and in GBK, made by Python's own codecs, which judge what
each file holds.

    csv_encoding_cases.py SEED COUNT [--held-out | --fresh | --units | --utf16]

writes COUNT files of each kind in each encoding, one line per file:

    kind <TAB> encoding <TAB> hex of the file's bytes <TAB> hex of its text in UTF-8

The kinds are the texts the reader is built for (common and rarer hanzi,
traditional names, Latin-1 symbols beside digits and letters, yen amounts,
a Chinese header over ASCII rows, Vietnamese names); --held-out gives instead kinds of rarer
scripts and symbols (its Vietnamese and pinyin files were looked at when
the costs of a lone accented letter were set, so they are in the first
kinds too, as Vietnamese names and words); --fresh gives kinds of other
ranges still, other Latin alphabets, scripts, currency signs, quotes and
dashes, rarer ideographs and GBK's own signs; --units gives parts lists
and price lists, Greek and Cyrillic letters and the signs of units beside
digits and letters, alone or among hanzi; --utf16 gives the first kinds
and those of --units in UTF-16 without a byte-order mark. A kind that an encoding
cannot hold is written in the other only. The same seed gives the same
files.
"""
import random
import sys
import unicodedata


def chars_of(codec, leads, trails):
    out = []
    for lead in leads:
        for trail in trails:
            if trail == 0x7F:
                continue
            try:
                c = bytes([lead, trail]).decode(codec)
            except UnicodeDecodeError:
                continue
            if len(c) == 1 and unicodedata.category(c) not in ('Co', 'Cn'):
                out.append(c)
    return out


def ideographs(chars):
    return [c for c in chars if unicodedata.name(c, '').startswith('CJK UNIFIED')]


LEVEL1 = ideographs(chars_of('gb2312', range(0xB0, 0xD8), range(0xA1, 0xFF)))
LEVEL2 = ideographs(chars_of('gb2312', range(0xD8, 0xF8), range(0xA1, 0xFF)))
GB2312 = set(LEVEL1) | set(LEVEL2)
# GBK's own ideographs, beyond GB2312: most of them traditional forms.
GBK_ONLY = [c for c in ideographs(chars_of('gbk', range(0x81, 0xFF), range(0x40, 0xFF))) if c not in GB2312]
# The frequent traditional characters (Big5's first level), as names use them.
BIG5_COMMON = [c for c in ideographs(chars_of('big5', range(0xA4, 0xC7), list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF))))]
# The less frequent ones (its second level), held out from tuning.
BIG5_RARE = [c for c in ideographs(chars_of('big5', range(0xC9, 0xFA), list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF))))]
SURNAMES = ('陳林黃張李王吳劉蔡楊許鄭謝郭洪曾邱廖賴周徐蘇葉莊呂江何蕭羅高潘簡朱鍾彭游詹胡施沈余趙盧梁顏柯孫魏翁戴范宋方鄧杜'
            '傅侯曹薛丁卓馬阮董唐溫藍蔣石古紀姚連馮歐程湯田康姜汪白鄒尤巫鐘黎涂龔嚴韓袁金童陸夏柳邵錢伍倪于譚駱熊任甘秦顧毛章史官萬俞雷')
# Latin-1 symbols, which ASCII text has beside its digits and letters.
SYMBOLS = '¡¢£¤¥¦§¨©ª«¬®¯°±²³´µ¶·¸¹º»¼½¾¿×÷'
ACCENTED = 'ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞßàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþÿ'
WORDS = ('Jose', 'Muller', 'Zoe', 'cafe', 'naive', 'Angstrom', 'Francais', 'Senor', 'Bjork', 'Malmo',
         'Koln', 'Sao', 'Paulo', 'Creme', 'Brulee', 'Ecole', 'Garcon', 'Dusseldorf', 'Goteborg', 'Aarhus')


def pick(r, pool, low, high):
    return ''.join(r.choice(pool) for _ in range(r.randint(low, high)))


def number(r):
    whole = str(r.randint(0, 10 ** r.randint(1, 6)))
    return whole + ('.%02d' % r.randint(0, 99) if r.random() < 0.6 else '')


def ascii_word(r):
    letters = 'abcdefghijklmnopqrstuvwxyz'
    word = pick(r, letters, 1, 8)
    return word.capitalize() if r.random() < 0.5 else (word.upper() if r.random() < 0.3 else word)


def accented_word(r):
    """A Latin word of three letters or more with one or two letters of
    Latin-1 in it, in any place, each in the case of the letter it stands
    for, and two ASCII letters at least. (A two-letter word with one of
    them accented reads as well as a hanzi beside a letter: Që is the UTF-8
    of GBK's Q毛, which is taken for GBK.)"""
    if r.random() < 0.5:
        word = list(r.choice(WORDS))
    else:
        word = list(pick(r, 'abcdefghijklmnopqrstuvwxyz', 3, 10))
        if r.random() < 0.5:
            word[0] = word[0].upper()
        elif r.random() < 0.3:
            word = [c.upper() for c in word]
    for at in r.sample(range(len(word)), min(r.randint(1, 2), len(word) - 2)):
        c = r.choice(ACCENTED)
        word[at] = c.upper() if word[at].isupper() and len(c.upper()) == 1 else c.lower()
    return ''.join(word)


def symbol_text(r):
    """A Latin-1 symbol beside digits or ASCII letters: 25°C, ¥961.13,
    m², ©2024 ACME, A·B, 3×4."""
    s = r.choice(SYMBOLS)
    left = r.choice((number(r), ascii_word(r), ''))
    right = r.choice((number(r), ascii_word(r))) if not left or r.random() < 0.5 else ''
    return left + s + right


def records(r, make, fields=(1, 3), lines=(1, 1)):
    rows = []
    for _ in range(r.randint(*lines)):
        rows.append(','.join(make(r) for _ in range(r.randint(*fields))))
    return rows


def header_over_ascii(r, yen):
    head = ','.join(pick(r, LEVEL1, 2, 4) for _ in range(r.randint(2, 4)))
    cols = head.count(',') + 1
    rows = [head]
    for _ in range(r.randint(1, 4)):
        cells = [(yen + number(r)) if c == 0 else r.choice((number(r), ascii_word(r))) for c in range(cols)]
        rows.append(','.join(cells))
    return rows


def pinyin_syllables(r):
    """A name in pinyin with its tones: Zhāng Wěi, lǚ, WÁNG."""
    initials = ('', 'b', 'p', 'm', 'f', 'd', 't', 'n', 'l', 'g', 'k', 'h', 'j', 'q', 'x', 'zh', 'ch', 'sh', 'r', 'z', 'c', 's', 'y', 'w')
    tones = {'a': 'āáǎà', 'e': 'ēéěè', 'i': 'īíǐì', 'o': 'ōóǒò', 'u': 'ūúǔù', 'ü': 'ǖǘǚǜü'}
    words = []
    for _ in range(r.randint(1, 3)):
        vowel = r.choice('aeiouü')
        word = r.choice(initials) + r.choice(tones[vowel]) + r.choice(('', 'n', 'ng', 'i', 'o'))
        style = r.random()
        words.append(word.capitalize() if style < 0.6 else word.upper() if style < 0.7 else word)
    return ' '.join(words)


def latin_words(letters, accented):
    """A maker of names of a language's letters, three to ten of them with
    one or two accented in any place, each in the case of its word, as
    accented_word makes them of Latin-1's."""
    def make(r):
        word = list(pick(r, letters, 3, 10))
        for at in r.sample(range(len(word)), min(r.randint(1, 2), len(word) - 2)):
            word[at] = r.choice(accented)
        text = ''.join(word)
        style = r.random()
        return text.capitalize() if style < 0.5 else text.upper() if style < 0.6 else text.lower()
    return lambda r: ' '.join(make(r) for _ in range(r.randint(1, 3)))


def script_words(first, last):
    letters = [c for c in map(chr, range(first, last + 1)) if unicodedata.category(c).startswith('L')]
    return lambda r: ' '.join(pick(r, letters, 3, 8) for _ in range(r.randint(1, 2)))


def fresh_kinds():
    """Characters of other ranges than the reader was tuned or checked on.
    Left out: Armenian, Hebrew and Arabic words, whose letters' two-byte
    UTF-8 codes are GBK's hanzi one for one (Armenian's small letters are
    GB2312's common hanzi D5A1 to D6A6): no reading of likelier characters
    tells such a word from as many hanzi, and the reader takes the hanzi."""
    both = ('utf-8', 'gbk')
    gbk_signs = chars_of('gbk', range(0xA1, 0xAA), range(0xA1, 0xFF))
    hanzi = LEVEL1 + LEVEL2
    ext_c = [chr(u) for u in range(0x2A700, 0x2B735)]
    return {
        'turkish': (lambda r: records(r, latin_words('abcdefghijklmnoprstuvyz', 'çğıöşü')), ('utf-8',)),
        'romanian-hungarian': (lambda r: records(r, latin_words('abcdefghijklmnoprstuvz', 'ăâîșțőűáéóú')), ('utf-8',)),
        'icelandic-esperanto': (lambda r: records(r, latin_words('abdefghijklmnoprstuvxy', 'ðþæĉĝĥĵŝŭ')), ('utf-8',)),
        'baltic': (lambda r: records(r, latin_words('abcdefghijklmnoprstuvz', 'ąčėęįšųūžāēģīķļņ')), ('utf-8',)),
        'georgian': (lambda r: records(r, script_words(0x10D0, 0x10F0)), ('utf-8',)),
        'thai-devanagari': (lambda r: records(r, script_words(0xE01, 0xE2E) if r.random() < 0.5 else script_words(0x915, 0x939)), ('utf-8',)),
        'currency-beside-numbers': (lambda r: records(r, lambda r: r.choice('€£₹₩₽') + number(r)), ('utf-8',)),
        'quotes-and-dashes': (lambda r: records(r, lambda r: r.choice(('%s’s %s', '“%s” %s', '%s – %s', '%s…%s', '• %s %s')) % (ascii_word(r), r.choice((ascii_word(r), number(r))))), ('utf-8',)),
        'ext-c': (lambda r: records(r, lambda r: pick(r, ext_c, 1, 2) + pick(r, LEVEL1, 0, 2)), ('utf-8', 'gb18030')),
        'halfwidth-katakana': (lambda r: records(r, lambda r: pick(r, [chr(u) for u in range(0xFF66, 0xFF9E)], 2, 6)), ('utf-8',)),
        'hanzi-with-gbk-signs': (lambda r: records(r, lambda r: pick(r, gbk_signs, 1, 2) + pick(r, hanzi, 1, 3)), both),
        'level2-digits-letters': (lambda r: records(
            r, lambda r: r.choice((number(r), ascii_word(r), '')) + pick(r, LEVEL2, 1, 3) +
            r.choice((number(r), ascii_word(r), ''))), both),
        'gbk-only-amounts': (lambda r: records(r, lambda r: pick(r, GBK_ONLY, 1, 3) + number(r)), both),
        'hanzi-sentences': (lambda r: records(r, lambda r: pick(r, LEVEL1, 2, 6) + r.choice('，。；：、') + pick(r, hanzi, 1, 4)), both),
    }


# Units and amounts as parts lists and price lists write them: SI prefixes
# (the micro sign both as Greek mu and as Latin-1's), units, and the signs
# set beside numbers.
PREFIXES = ('', '', 'p', 'n', 'μ', 'µ', 'm', 'k', 'M', 'G')
UNITS = ('F', 'H', 'Ω', 'V', 'A', 'W', 'Hz', 'm', 'g', 's', 'Ω', 'F')
# Greek's alphabet, whose letters are signs beside numbers: α13, Δt, 2π.
GREEK = [c for c in map(chr, list(range(0x391, 0x3AA)) + list(range(0x3B1, 0x3CA))) if unicodedata.category(c).startswith('L')]
RUSSIAN = [chr(u) for u in range(0x410, 0x450)] + ['Ё', 'ё']
# Words and designators of Russian parts lists: capacitors, resistors,
# transistors, pieces, standards.
RUSSIAN_WORDS = ('мкФ', 'пФ', 'нФ', 'кОм', 'МОм', 'Ом', 'шт', 'ГОСТ', 'КТ', 'К50', 'ИМС', 'Резистор', 'Конденсатор',
                 'Дроссель', 'Москва', 'руб', 'кг', 'мм', 'В', 'А')
HANZI_WORDS = ('电容', '电阻', '电感', '型号', '规格', '数量', '单价', '金额', '备注', '温度', '误差', '封装', '贴片',
               '二极管', '三极管', '晶振', '电压', '功率', '编号', '名称', '供应商', '小计', '合计', '个', '只', '件')


def unit_value(r):
    """22μF, 4.7kΩ, 100 nF, 470Ω, 10µH."""
    return number(r) + r.choice(('', '', ' ')) + r.choice(PREFIXES) + r.choice(UNITS)


def signed_amount(r):
    """±5%, 25°C, -40~+85°C, 3×4, ×10, ¥12.50, 3.20€, £0.99, §12, №5."""
    n = number(r)
    return r.choice((
        '±' + n + r.choice(('%', 'mm', '')), n + '°' + r.choice(('C', '', 'F')), '-40~+85°C', n + '×' + number(r),
        '×' + n, '¥' + n, '€' + n, n + '€', '£' + n, '§' + n, '№' + n, '№ ' + n, n + '°'))


def greek_code(r):
    """α13, β2, Δt, λ=532nm, π/2, Φ10 (a diameter), 2θ, σ3, γ-ray."""
    g = r.choice(GREEK)
    return r.choice((g + number(r), number(r) + g, g + ascii_word(r), ascii_word(r) + g, g + '=' + unit_value(r),
                     g + '/' + str(r.randint(2, 9)), r.choice('ΦφΔΩμαβπθλσ') + number(r)))


def cyrillic_code(r):
    """С91, Р12 (a Russian designator), КТ315, 22мкФ, 4.7кОм, 10шт, ГОСТ 2.702."""
    c = r.choice(RUSSIAN)
    return r.choice((c + str(r.randint(1, 999)), r.choice('СРЛКТМДВ') + str(r.randint(1, 999)),
                     number(r) + r.choice(RUSSIAN_WORDS), r.choice(RUSSIAN_WORDS) + str(r.randint(1, 999)),
                     r.choice(RUSSIAN_WORDS) + ' ' + number(r)))


def part_row(r):
    """One row of a parts list without hanzi: designator, value, a
    tolerance or rating, quantity and price, some of them empty."""
    designator = r.choice((r.choice('CRLDQU') + str(r.randint(1, 200)), cyrillic_code(r), greek_code(r)))
    cells = [designator, unit_value(r), r.choice((signed_amount(r), unit_value(r), '')), str(r.randint(1, 500)),
             r.choice((signed_amount(r), number(r), ascii_word(r), ''))]
    return ','.join(cells[:r.randint(2, 5)])


def mixed_cell(r):
    """A cell of a short file mixing hanzi, Latin, Greek, Cyrillic and the
    signs of units and amounts beside digits and letters."""
    return r.choice((
        lambda: r.choice(HANZI_WORDS) + r.choice(('', unit_value(r), signed_amount(r), greek_code(r))),
        lambda: unit_value(r) + r.choice(('', r.choice(HANZI_WORDS))),
        lambda: signed_amount(r),
        lambda: greek_code(r),
        lambda: cyrillic_code(r),
        lambda: pick(r, LEVEL1, 1, 3) + r.choice((number(r), ascii_word(r), '')),
        lambda: r.choice((number(r), ascii_word(r))) + pick(r, LEVEL1, 1, 2),
        lambda: ascii_word(r),
        lambda: number(r),
    ))()


def units_kinds():
    """The characters of parts lists and price lists: one-record files of a
    unit, a sign, a Greek or Cyrillic letter beside digits and letters;
    parts lists without hanzi of up to 15 rows; short files mixing them
    with hanzi. GBK holds Greek, Cyrillic, μ, Ω, °, ±, ×, § and №; not µ,
    ¥, € or £, whose files are UTF-8 only."""
    both = ('utf-8', 'gbk')
    kinds = {
        'unit-values': (lambda r: records(r, unit_value, (1, 1)), both),
        'signs-beside-digits': (lambda r: records(r, signed_amount, (1, 1)), both),
        'greek-beside-ascii': (lambda r: records(r, greek_code, (1, 1)), both),
        'cyrillic-beside-ascii': (lambda r: records(r, cyrillic_code, (1, 1)), both),
        'parts-lists': (lambda r: [part_row(r) for _ in range(r.randint(1, 15))], both),
        'mixed-short-files': (lambda r: records(r, mixed_cell, (1, 4), (1, 4)), both),
    }
    return {name: (beyond_ascii(make), encodings) for name, (make, encodings) in kinds.items()}


def beyond_ascii(make):
    """The maker's lines, made again until they hold a character beyond
    ASCII: a file of ASCII alone reads the same in either encoding."""
    def made(r):
        while True:
            lines = make(r)
            if any(ord(c) > 0x7F for line in lines for c in line):
                return lines
    return made


def utf16_kinds():
    """The files of the kinds above and of the first kinds in UTF-16 without
    a byte-order mark, in either byte order. Only files with a zero byte
    are written: one cell of hanzi alone without a line end has none, and
    its bytes are not told from GBK's."""
    ends = ('utf-16-le', 'utf-16-be')
    made = dict(units_kinds())
    made.update(kinds(False))
    return {name: (make, ends) for name, (make, _) in made.items()}


VIETNAMESE_FAMILY = ('Nguyễn', 'Trần', 'Lê', 'Phạm', 'Hoàng', 'Huỳnh', 'Phan', 'Vũ', 'Võ', 'Đặng', 'Bùi', 'Đỗ', 'Hồ',
                     'Ngô', 'Dương', 'Lý')
VIETNAMESE_GIVEN = ('Văn', 'Thị', 'Anh', 'Minh', 'Hương', 'Tuấn', 'Lan', 'Hùng', 'Dũng', 'Thảo', 'Hà', 'Đức', 'Quý',
                    'Phúc', 'Trâm', 'Ý', 'Vy', 'Sơn', 'Nhung', 'Khôi')
VIETNAMESE_WORDS = ('của', 'và', 'không', 'được', 'người', 'ở', 'ý', 'à', 'ơi', 'đi', 'về', 'nhà', 'số', 'tiền', 'hàng',
                    'phố', 'đường', 'ấp', 'xã', 'ô', 'ư', 'tổ', 'lô', 'chợ')


def vietnamese(r):
    """A Vietnamese name, or a few words of an address or a note."""
    if r.random() < 0.5:
        return ' '.join([r.choice(VIETNAMESE_FAMILY)] + [r.choice(VIETNAMESE_GIVEN) for _ in range(r.randint(1, 2))])
    return ' '.join(r.choice(VIETNAMESE_WORDS) for _ in range(r.randint(2, 4)))


def kinds(held_out):
    """name -> (maker of a file's lines, encodings that hold it)."""
    both = ('utf-8', 'gbk')
    if held_out == 'fresh':
        return fresh_kinds()
    if held_out == 'units':
        return units_kinds()
    if held_out == 'utf16':
        return utf16_kinds()
    if not held_out:
        return {
            'level1': (lambda r: records(r, lambda r: pick(r, LEVEL1, 1, 4)), both),
            'level2': (lambda r: records(r, lambda r: pick(r, LEVEL2, 1, 3)), both),
            'gbk-only': (lambda r: records(r, lambda r: pick(r, GBK_ONLY, 1, 3)), both),
            'traditional-names': (lambda r: records(r, lambda r: r.choice(SURNAMES) + pick(r, BIG5_COMMON, 1, 2)), both),
            'hanzi-digits-letters': (lambda r: records(
                r, lambda r: r.choice((number(r), ascii_word(r), '')) + pick(r, LEVEL1, 1, 3) +
                r.choice((number(r), ascii_word(r), ''))), both),
            'symbols-beside-ascii': (lambda r: records(r, symbol_text), ('utf-8',)),
            'accented-words': (lambda r: records(r, accented_word), ('utf-8',)),
            'vietnamese-names-words': (lambda r: records(r, vietnamese), ('utf-8',)),
            'yen-amounts': (lambda r: records(r, lambda r: '¥' + number(r), (1, 3), (1, 3)), ('utf-8',)),
            'fullwidth-yen-amounts': (lambda r: records(r, lambda r: '￥' + number(r), (1, 3), (1, 3)), both),
            'header-over-ascii': (lambda r: header_over_ascii(r, '¥'), ('utf-8',)),
            'header-over-ascii-fullwidth': (lambda r: header_over_ascii(r, r.choice(('', '￥'))), both),
        }
    ext_a = [chr(u) for u in range(0x3400, 0x4DB6)]
    kana = [chr(u) for u in range(0x3041, 0x3097)] + [chr(u) for u in range(0x30A1, 0x30FB)]
    hangul = [chr(u) for u in range(0xAC00, 0xD7A4)]
    cyrillic = [chr(u) for u in range(0x410, 0x450)]
    greek = [c for c in map(chr, range(0x391, 0x3CA)) if unicodedata.category(c).startswith('L')]
    pinyin = 'āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜü'
    ext_b = [chr(u) for u in range(0x20000, 0x2A6D7)]
    viet = 'àáảãạăằắẳẵặâầấẩẫậèéẻẽẹêềếểễệìíỉĩịòóỏõọôồốổỗộơờớởỡợùúủũụưừứửữựỳýỷỹỵđ'
    fullwidth = [chr(u) for u in range(0xFF10, 0xFF1A)] + [chr(u) for u in range(0xFF21, 0xFF3B)] + [chr(u) for u in range(0xFF41, 0xFF5B)]
    box_math = '─│┌┐└┘├┤┬┴┼═║≤≥≠≈∞∑√∫∈∩∪⊥∥∠⌒⊙≌∽≡±÷×°′″'
    bopomofo = [chr(u) for u in range(0x3105, 0x312A)]
    cjk_symbols = '、。〈〉《》「」『』【】〔〕！＂＃％＆＇（）＊＋，－．／：；＜＝＞？＠［］｛｝～①②③④⑤⑥⑦⑧⑨⑩ⅠⅡⅢⅣⅤ№℃‰※→←↑↓'
    return {
        'ext-a': (lambda r: records(r, lambda r: pick(r, ext_a, 1, 3)), ('utf-8', 'gb18030')),
        'kana': (lambda r: records(r, lambda r: pick(r, kana, 2, 6)), both),
        'hangul': (lambda r: records(r, lambda r: pick(r, hangul, 2, 3)), ('utf-8',)),
        'cyrillic-words': (lambda r: records(r, lambda r: pick(r, cyrillic, 3, 9)), both),
        'greek-words': (lambda r: records(r, lambda r: pick(r, greek, 3, 9)), both),
        'pinyin': (lambda r: records(r, pinyin_syllables), both),
        'cjk-symbols': (lambda r: records(r, lambda r: pick(r, cjk_symbols, 1, 2) + r.choice((number(r), pick(r, LEVEL1, 1, 2)))), both),
        'names-with-dot': (lambda r: records(r, lambda r: pick(r, LEVEL1, 2, 3) + '·' + pick(r, LEVEL1, 2, 3)), both),
        'emoji': (lambda r: records(r, lambda r: ascii_word(r) + ' ' + chr(r.randint(0x1F600, 0x1F64F))), ('utf-8',)),
        'ext-b': (lambda r: records(r, lambda r: pick(r, ext_b, 1, 2)), ('utf-8', 'gb18030')),
        'big5-level2': (lambda r: records(r, lambda r: pick(r, BIG5_RARE, 1, 4)), both),
        'vietnamese': (lambda r: records(r, lambda r: ' '.join(pick(r, 'bcdghklmnstv', 0, 2) + r.choice(viet) + pick(r, 'cmnt', 0, 1) for _ in range(r.randint(1, 3)))), ('utf-8',)),
        'polish-czech': (lambda r: records(r, lambda r: r.choice(('Łódź', 'Dvořák', 'Wrocław', 'Kraków', 'Gdańsk', 'Świętokrzyskie', 'Brno', 'Plzeň', 'Žižkov', 'Ostrava', 'Poznań', 'Szczęsny', 'Jiří', 'Růžena')) + r.choice(('', ' ' + number(r)))), ('utf-8',)),
        'fullwidth-latin': (lambda r: records(r, lambda r: pick(r, fullwidth, 2, 6)), both),
        'box-and-math': (lambda r: records(r, lambda r: number(r) + pick(r, box_math, 1, 2) + number(r)), both),
        'bopomofo': (lambda r: records(r, lambda r: pick(r, bopomofo, 1, 3)), both),
        'japanese': (lambda r: records(r, lambda r: pick(r, LEVEL1, 1, 2) + pick(r, kana[:83], 1, 3)), both),
    }


def main():
    seed, count = int(sys.argv[1]), int(sys.argv[2])
    options = sys.argv[3:]
    held_out = next((o[2:] for o in options if o in ('--fresh', '--units', '--utf16')), '--held-out' in options)
    out = []
    for name, (make, encodings) in kinds(held_out).items():
        for encoding in encodings:
            r = random.Random('%d/%s/%s' % (seed, name, encoding))
            made = 0
            while made < count:
                lines = make(r)
                text = '\r\n'.join(lines) + ('\r\n' if r.random() < 0.7 else '')
                try:
                    data = text.encode(encoding)
                except UnicodeEncodeError:
                    continue  # a character this encoding cannot hold
                if encoding.startswith('utf-16') and 0 not in data:
                    continue
                made += 1
                out.append('%s\t%s\t%s\t%s' % (name, encoding, data.hex(), text.encode('utf-8').hex()))
    sys.stdout.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
