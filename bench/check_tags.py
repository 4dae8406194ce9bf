#!/usr/bin/env python3
"""Check the shipped configuration against real reports.

Tavelin's report readers know a fixed set of blocks and tags; everything
else is legitimate only if data/tavelin.cfg (chapter CRHierarchy: which
block may stand inside which) and the game file (chapter CRTags: which tags
a block may carry) say so.  This script walks report files the way the
readers do -- top level, regions, units, buildings, ships, borders and
generic blocks -- and lists

  * every (enclosing block, child header) pair and every (block, tag) pair
    it meets, with where it is known from (reader, hierarchy, tag list);
  * the warnings Tavelin would print ("Unbekannte Feldkennung",
    "Unbekannter Block") and the top-level blocks it would drop;
  * the pairs that are missing from the configuration files even where a
    reader handles them itself (the files are meant to document the whole
    format, so this list should be empty too).

It also splits every entry of both configuration files with the rules of
Tavelin's configuration reader and reports malformed lines.

Usage: check_tags.py [-v] [report.cr ...]
Without report names it checks ../shared/fixtures/*.cr and
examples/beispiel.cr.  Exit status 1 when anything is missing.
"""

import glob
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# --- names -----------------------------------------------------------------

_UMLAUTS = {
    'ä': 'ae', 'Ä': 'ae', 'ö': 'oe', 'Ö': 'oe', 'ü': 'ue', 'Ü': 'ue', 'ß': 'ss',
    '\x84': 'ae', '\x8e': 'ae', '\x94': 'oe', '\x99': 'oe', '\x81': 'ue',
    '\x9a': 'ue', '\xe1': 'ss',
}


def compact_key(name):
    """Blanks, tabs and '~' dropped, umlauts spelled out, lower case."""
    out = []
    for ch in name:
        if ch in ' \t~':
            continue
        if ch in _UMLAUTS:
            out.append(_UMLAUTS[ch])
        elif 'A' <= ch <= 'Z' or '\xc0' <= ch <= '\xde' and ch != '\xd7':
            out.append(chr(ord(ch) + 32))
        else:
            out.append(ch)
    return ''.join(out)


def utf8_to_latin1(text):
    """Characters outside Latin-1 become '?', the euro sign 0xA4."""
    return ''.join(c if ord(c) < 256 else ('\xa4' if c == '\u20ac' else '?')
                   for c in text)


# --- configuration files -----------------------------------------------------

_NUMBER = re.compile(r'#[-+]?((\d*\.\d+)|(\d+))#')


class ConfigError(Exception):
    pass


def split_entry(line):
    """Fields of one entry; strings keep their quotes."""
    fields = []
    p = 0
    n = len(line)
    while True:
        while p < n and line[p] in ' \t':
            p += 1
        if p >= n:
            return fields
        ch = line[p]
        if ch == '"':
            q = line.find('"', p + 1)
            if q < 0:
                raise ConfigError('Fehlendes schliessendes Anfuehrungszeichen')
            fields.append(line[p:q + 1])
            p = q + 1
        elif ch.isdigit() or ch in '+-':
            q = p
            while q < n and line[q] in '0123456789.+-':
                q += 1
            run = line[p:q]
            if not _NUMBER.fullmatch('#' + run + '#'):
                raise ConfigError('Fehlerhaftes Zahlenformat (%s)' % run)
            fields.append(run)
            p = q
        elif p == 0 and ch.isalpha():
            m = re.search(r'["=]', line)
            if m and m.group(0) == '=':
                return [line]
            raise ConfigError('Fehlendes oeffnendes Anfuehrungszeichen')
        else:
            raise ConfigError('Unerwartetes Zeichen an Offset %d' % p)
        while p < n and line[p] in ' \t':
            p += 1
        if p >= n:
            return fields
        if line[p] != ',':
            raise ConfigError('Fehlendes Komma zur Trennung der Eintraege')
        p += 1


def field_text(field):
    return field[1:-1] if field.startswith('"') else field


def read_config(path, problems):
    """Chapters of a configuration file: compact name -> list of field lists."""
    chapters = {}
    current = None
    with open(path, 'rb') as f:
        raw = f.read()
    for number, line in enumerate(raw.decode('latin-1').split('\n'), 1):
        line = line.strip(''.join(chr(i) for i in range(0x21)))
        if not line or line.startswith(';'):
            continue
        if line.startswith('['):
            if not line.endswith(']'):
                problems.append('%s(%d): Kapitelkopf ohne ]' % (path, number))
            key = compact_key(line[1:-1])
            current = None if key in chapters else chapters.setdefault(key, [])
            continue
        try:
            fields = split_entry(line)
        except ConfigError as e:
            problems.append('%s(%d): %s: %s' % (path, number, e, line))
            continue
        if current is None:
            problems.append('%s(%d): Eintrag ausserhalb eines Kapitels' % (path, number))
        else:
            current.append(fields)
    return chapters


def load_hierarchy(chapters):
    table = {}
    for fields in chapters.get('crhierarchy', []):
        name = compact_key(field_text(fields[0]))
        n = int(field_text(fields[4])) if len(fields) > 4 else 0
        children = set()
        for f in fields[5 + n:]:
            text = field_text(f)
            if not text:
                break
            children.add(compact_key(text))
        table[name] = children
    return table


def load_tags(chapters):
    table = {}
    for fields in chapters.get('crtags', []):
        block = compact_key(field_text(fields[0]))
        table.setdefault(block, set()).update(compact_key(field_text(f)) for f in fields[1:])
    return table


# --- report records ------------------------------------------------------------

HEADER, NUMBERS, STRING, NONE = range(4)


class Record:
    __slots__ = ('kind', 'name', 'tag', 'line')

    def __init__(self, kind, name, tag, line):
        self.kind, self.name, self.tag, self.line = kind, name, tag, line


def read_records(path):
    with open(path, 'rb') as f:
        data = f.read()
    if data.startswith(b'\xef\xbb\xbf'):
        data = data[3:]
    utf8 = False
    records = []
    for number, raw in enumerate(re.split(rb'[\r\n\0]+', data), 1):
        raw = raw.lstrip(bytes(range(0x20)))
        if not raw:
            continue
        line = utf8_to_latin1(raw.decode('utf-8', 'replace')) if utf8 else raw.decode('latin-1')
        first = line[0]
        if first == '"':
            q = line.rfind('"')
            tag = line[q + 2:] if q > 0 and line[q + 1:q + 2] == ';' else ''
            value = line[1:q] if q > 0 else line[1:]
            rec = Record(STRING, value, tag[:256], number)
            if compact_key(tag) == 'charset' and compact_key(value) in ('utf-8', 'utf8'):
                utf8 = True
        elif 'A' <= first <= 'Z':
            m = re.match(r'[^ \t;]*', line)
            rec = Record(HEADER, m.group(0), '', number)
        elif first == '-' or first.isdigit():
            tag = line.split(';', 1)[1][:256] if ';' in line else ''
            rec = Record(NUMBERS, '', tag, number)
        else:
            rec = Record(NONE, '', '', number)
        records.append(rec)
    return records


# --- what the readers handle themselves -------------------------------------------

def keys(*names):
    return {compact_key(n) for n in names}


TOP_HANDLED = keys('VERSION', 'PARTEI', 'ALLIANZ', 'GRUPPE', 'ADRESSEN', 'ALLIIERTE',
                   'OPTIONEN', 'MESSAGE', 'BATTLE', 'ZAUBER', 'TRAENKE', 'BATTLESPEC',
                   'MELDUNGEN', 'EREIGNISSE', 'EINKOMMEN', 'HANDEL', 'PRODUKTION',
                   'BEWEGUNGEN')
TOP_LISTS = keys('MELDUNGEN', 'EREIGNISSE', 'EINKOMMEN', 'HANDEL', 'PRODUKTION', 'BEWEGUNGEN')
REGION_HEADERS = ('REGION', 'DURCHREISEREGION', 'SPEZIALREGION')

REGION_TAGS = keys('Baeume', 'Bauern', 'Beschr', 'Eisen', 'herb', 'Insel', 'Laen', 'Lohn',
                   'Mallorn', 'Name', 'Partei', 'Pferde', 'Rekruten', 'Runde', 'Silber',
                   'Schoesslinge', 'Steine', 'visibility', 'Strasse', 'Terrain', 'Unterh',
                   'Verorkt', 'TNorden', 'TSueden', 'TOsten', 'TWesten', 'NNorden',
                   'NSueden', 'NOsten', 'NWesten', 'maxLuxus')
UNIT_TAGS = keys('Alias', 'Anzahl', 'Anderepartei', 'Verkleidung', 'Aura', 'Auramax',
                 'belagert', 'bewacht', 'Beschr', 'Burg', 'Default', 'Gruppe', 'hp',
                 'Hunger', 'Kampfstatus', 'Name', 'Partei', 'Parteitarnung', 'privat',
                 'Schiff', 'Silber', 'Tarnung', 'temp', 'Typ', 'wahrerTyp', 'Verraeter',
                 'ejcOrdersConfirmed', 'folgt', 'hero', 'typprefix', 'unaided', 'weight',
                 'Kapazitaet', 'Ladung', 'Parteiname')
BUILDING_TAGS = keys('Typ', 'Name', 'Beschr', 'Groesse', 'Besitzer', 'Partei', 'Belagerer',
                     'Unterhalt', 'wahrerTyp')
SHIP_TAGS = keys('Name', 'Beschr', 'Typ', 'Anzahl', 'Schaden', 'Prozent', 'Kapitaen',
                 'Partei', 'Ladung', 'MaxLadung', 'Kueste', 'capacity', 'cargo', 'Groesse',
                 'wahrerTyp')
BORDER_TAGS = keys('Typ', 'Richtung', 'Prozent')

# Child blocks an entity reader reads itself, and how their lines run.
UNIT_CHILDREN = {'commands': STRING, 'talente': NUMBERS, 'gegenstaende': NUMBERS,
                 'sprueche': 'nonheader', 'einheitsbotschaften': STRING,
                 'effects': STRING, 'kampfzauber': 'generic'}
REGION_LISTS = keys('REGIONSBOTSCHAFTEN', 'UMGEBUNG', 'REGIONSKOMMENTAR',
                    'REGIONSEREIGNISSE', 'EFFECTS', 'DURCHREISE', 'DURCHSCHIFFUNG')
# Blocks whose tags are names (items, skills, goods, options) or message
# type ids; only the first group is checked against the tag lists.
VALUE_KEYED = keys('TALENTE', 'GEGENSTAENDE', 'PREISE', 'OPTIONEN', 'KOMPONENTEN')
UNCHECKED = keys('TRANSLATION', 'MESSAGETYPES', 'MESSAGETYPE')


class Walker:
    """Reads one report as Tavelin's readers do and collects the pairs."""

    def __init__(self, path, hierarchy, tags_by_game):
        self.path = path
        self.records = read_records(path)
        self.pos = 0
        self.hierarchy = hierarchy
        self.tags_by_game = tags_by_game
        # Tag lists are read from the file of the report's game: once when
        # "Spiel" names it, and again at the second block header.
        self.game = 'tavelin'
        self.tags = {}
        self.children = {}   # (parent, child) -> how it is known
        self.tagpairs = {}   # (block, tag) -> how it is known
        self.warnings = []
        self.dropped = []

    # helpers
    def cur(self):
        return self.records[self.pos] if self.pos < len(self.records) else None

    def advance(self):
        self.pos += 1

    def known_child(self, parent, child):
        return compact_key(child) in self.hierarchy.get(compact_key(parent), set())

    def known_tag(self, block, tag):
        return compact_key(tag) in self.tags.get(compact_key(block), set())

    def note_child(self, parent, child, how):
        self.children.setdefault((parent, child), how)

    def note_tag(self, block, rec, handled, warn):
        tag = rec.tag
        if rec.kind == NONE:
            self.warnings.append('Line %d, Warnung: Unbekannte Feldkennung: %s (in %s)'
                                 % (rec.line, tag, block))
            return
        if not tag:
            return
        if compact_key(tag) in handled:
            how = 'Leser'
        elif self.known_tag(block, tag):
            how = 'CRTags'
        else:
            how = 'FEHLT'
            if warn:
                self.warnings.append('Line %d, Warnung: Unbekannte Feldkennung: %s (in %s)'
                                     % (rec.line, tag, block))
        self.tagpairs.setdefault((block, tag), how)

    def note_value_tag(self, block, rec):
        if rec.tag and compact_key(block) not in UNCHECKED:
            self.tagpairs.setdefault((block, rec.tag),
                                     'CRTags' if self.known_tag(block, rec.tag) else 'FEHLT')

    def load_tags(self):
        for block, tags in self.tags_by_game.get(self.game, {}).items():
            self.tags[block] = self.tags.get(block, set()) | tags

    def set_game(self, name):
        self.game = compact_key(name.lower())
        self.load_tags()

    # list blocks
    def read_list(self, block, kind):
        self.advance()
        while self.cur() is not None:
            rec = self.cur()
            if rec.kind == HEADER:
                return
            if kind == 'nonheader' or rec.kind == kind:
                self.note_value_tag(block, rec)
                self.advance()
            else:
                return

    def skip_tags(self, block):
        self.advance()
        while self.cur() is not None and self.cur().kind != HEADER:
            self.note_value_tag(block, self.cur())
            self.advance()

    # generic blocks
    def read_generic(self, class_name):
        self.advance()
        while self.cur() is not None:
            rec = self.cur()
            if rec.kind == HEADER:
                if self.known_child(class_name, rec.name):
                    self.note_child(class_name, rec.name, 'CRHierarchy')
                    self.read_generic(rec.name)
                    continue
                return
            if compact_key(class_name) in VALUE_KEYED:
                self.note_value_tag(class_name, rec)
            elif rec.tag:
                self.tagpairs.setdefault(
                    (class_name, rec.tag),
                    'CRTags' if self.known_tag(class_name, rec.tag) else 'FEHLT')
            self.advance()

    # entity blocks
    def read_entity(self, block, handled_tags, handled_children):
        self.advance()
        while self.cur() is not None:
            rec = self.cur()
            if rec.kind != HEADER:
                self.note_tag(block, rec, handled_tags, warn=True)
                self.advance()
                continue
            key = compact_key(rec.name)
            if key in handled_children:
                self.note_child(block, rec.name,
                                'Leser+CRHierarchy' if self.known_child(block, rec.name) else 'Leser')
                how = handled_children[key]
                if how == 'generic':
                    self.read_generic(rec.name)
                else:
                    self.read_list(rec.name, how)
                continue
            if self.known_child(block, rec.name):
                self.note_child(block, rec.name, 'CRHierarchy')
                self.read_generic(rec.name)
                continue
            return

    def read_region(self, kind):
        self.advance()
        while self.cur() is not None:
            rec = self.cur()
            if rec.kind != HEADER:
                self.note_tag('REGION', rec, REGION_TAGS, warn=True)
                self.advance()
                continue
            if kind == 3 or rec.name in REGION_HEADERS:
                return
            name = rec.name
            key = compact_key(name)

            def handled():
                self.note_child('REGION', name, 'Leser+CRHierarchy'
                                if self.known_child('REGION', name) else 'Leser')

            if name == 'RESOURCE':
                handled()
                self.read_generic('CResource')
            elif name == 'MESSAGE':
                handled()
                self.read_generic('CMessage')
            elif name in ('MESSAGETYPES', 'MESSAGETYPE', 'TRANSLATION', 'BATTLESPEC'):
                handled()
                self.skip_tags(name)
            elif name == 'PREISE':
                handled()
                self.skip_tags('PREISE')
            elif name == 'SCHEMEN':
                handled()
                self.read_region(3)
            elif key in REGION_LISTS:
                handled()
                self.read_list(name, STRING)
            elif name == 'BURG':
                handled()
                self.read_entity('BURG', BUILDING_TAGS, {'effects': STRING})
            elif name == 'SCHIFF':
                handled()
                self.read_entity('SCHIFF', SHIP_TAGS, {'effects': STRING})
            elif name == 'GRENZE':
                handled()
                self.read_entity('GRENZE', BORDER_TAGS, {'effects': STRING})
            elif name == 'EINHEIT':
                handled()
                self.read_entity('EINHEIT', UNIT_TAGS, UNIT_CHILDREN)
            elif self.known_child('REGION', name):
                self.note_child('REGION', name, 'CRHierarchy')
                self.read_generic(name)
            else:
                self.note_child('REGION', name, 'FEHLT')
                self.warnings.append('Line %d, Warnung: Unbekannter Block: %s' % (rec.line, name))
                self.skip_tags(name)

    def run(self):
        headers = 0
        while self.cur() is not None:
            rec = self.cur()
            if rec.kind != HEADER:
                self.note_value_tag('VERSION', rec)
                if rec.kind == STRING and compact_key(rec.tag) == 'spiel':
                    self.set_game(rec.name)
                self.advance()
                continue
            headers += 1
            if headers == 2:
                self.load_tags()
            name = rec.name
            key = compact_key(name)
            if name in REGION_HEADERS:
                self.note_child('VERSION', name, 'Leser+CRHierarchy'
                                if self.known_child('VERSION', name) else 'Leser')
                self.read_region(REGION_HEADERS.index(name))
                while self.cur() is not None and self.cur().name not in REGION_HEADERS:
                    self.advance()
                continue
            if key in TOP_HANDLED:
                if name != 'VERSION':
                    self.note_child('VERSION', name, 'Leser+CRHierarchy'
                                    if self.known_child('VERSION', name) else 'Leser')
                if name == 'MESSAGE':
                    self.read_generic('CMessage')
                elif name == 'BATTLE':
                    self.advance()
                    while self.cur() is not None and not (
                            self.cur().kind == HEADER and self.cur().name == 'MESSAGE'):
                        self.advance()
                elif key in TOP_LISTS:
                    self.read_list(name, STRING)
                elif name == 'VERSION':
                    self.advance()
                else:
                    self.skip_tags(name)
                continue
            if self.known_child('VERSION', name):
                self.note_child('VERSION', name, 'CRHierarchy')
                self.read_generic(name)
            else:
                self.note_child('VERSION', name, 'FEHLT')
                self.dropped.append('Line %d: Block %s auf oberster Ebene verworfen'
                                    % (rec.line, name))
                self.advance()


# --- strict listing: the files should name every pair, handled or not -----------

def strict_missing(children, tagpairs, hierarchy, tags):
    missing = []
    for (parent, child) in sorted(children):
        if compact_key(child) not in hierarchy.get(compact_key(parent), set()):
            missing.append('CRHierarchy: %s -> %s' % (parent, child))
    for (block, tag) in sorted(tagpairs):
        if compact_key(tag) not in tags.get(compact_key(block), set()):
            missing.append('CRTags: %s: %s' % (block, tag))
    return missing


def latin1_out(text):
    return text.encode('latin-1', 'replace').decode('latin-1')


def main(argv):
    verbose = '-v' in argv
    files = [a for a in argv if a != '-v']
    if not files:
        files = sorted(glob.glob(os.path.join(ROOT, '..', 'shared', 'fixtures', '*.cr')))
        files.append(os.path.join(ROOT, 'examples', 'beispiel.cr'))

    problems = []
    main_cfg = read_config(os.path.join(ROOT, 'data', 'tavelin.cfg'), problems)
    games = {'tavelin': load_tags(main_cfg)}
    for path in sorted(glob.glob(os.path.join(ROOT, 'data', '*.cfg'))):
        name = os.path.splitext(os.path.basename(path))[0]
        if name != 'tavelin':
            games[name] = load_tags(read_config(path, problems))
    hierarchy = load_hierarchy(main_cfg)
    # Once a report names its game, the game's file is the run's
    # configuration and the block order may be read from it: it must agree.
    for path in sorted(glob.glob(os.path.join(ROOT, 'data', '*.cfg'))):
        other = load_hierarchy(read_config(path, []))
        if os.path.basename(path) != 'tavelin.cfg' and other != hierarchy:
            problems.append('%s: CRHierarchy weicht von tavelin.cfg ab' % path)

    all_children, all_tags = {}, {}
    warnings = dropped = 0
    strict = set()
    for path in files:
        if not os.path.exists(path):
            print('fehlt: ' + path)
            problems.append('Report %s fehlt' % path)
            continue
        w = Walker(path, hierarchy, games)
        w.run()
        for msg in w.warnings + w.dropped:
            print('%s: %s' % (os.path.basename(path), msg))
        warnings += len(w.warnings)
        dropped += len(w.dropped)
        for k, v in w.children.items():
            all_children.setdefault(k, v)
        for k, v in w.tagpairs.items():
            all_tags.setdefault(k, v)
        strict.update(strict_missing(w.children, w.tagpairs, hierarchy, w.tags))

    if verbose:
        for (parent, child), how in sorted(all_children.items()):
            print('Block  %-12s > %-20s %s' % (parent, child, how))
        for (block, tag), how in sorted(all_tags.items()):
            print('Tag    %-12s : %-28s %s' % (block, latin1_out(tag), how))
    for p in problems:
        print('Config: ' + p)
    for m in sorted(strict):
        print('nicht gelistet: ' + latin1_out(m))
    print('%d Dateien, %d Block-Paare, %d Tag-Paare; %d Warnungen, %d verworfene Bloecke, '
          '%d nicht gelistet, %d Fehler in den Config-Dateien'
          % (len(files), len(all_children), len(all_tags), warnings, dropped,
             len(strict), len(problems)))
    return 1 if warnings or dropped or strict or problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
