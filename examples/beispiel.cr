VERSION 69
"UTF-8";charset
"de";locale
1;noskillpoints
1831392000;date
"Eressea";Spiel
"Standard";Konfiguration
"Hex";Koordinaten
2500;max_units
36;Basis
1300;Runde
2;Zeitalter
"31.4.0-5e7a91c";Build
"befehle@example.org";mailto
"ERESSEA 2 BEFEHLE";mailcmd
PARTEI 36829
"de";locale
31;age
599;Optionen
"Zwerge";Typ
110;Rekrutierungskosten
50;Anzahl Personen
"illaun";Magiegebiet
"Bund der Silberfalken";Parteiname
"silberfalken@example.org";email
"Stein auf Stein, Stahl auf Stahl.";banner
OPTIONEN
1;AUSWERTUNG
1;COMPUTER
1;ZUGVORLAGE
1;STATISTIK
0;DEBUG
1;ZIPPED
0;ZEITUNG
1;ADRESSEN
0;BZIP2
0;PUNKTE
0;SHOWSKCHANGE
ALLIANZ 23108
"Hüter des Tarnwalds";Parteiname
24;Status
ALLIANZ 1031312
"Freie Städter von Markun";Parteiname
8;Status
GRUPPE 7
"Handelszug";name
ALLIANZ 23108
"Hüter des Tarnwalds";Parteiname
59;Status
MESSAGE 1718004145
771334452;type
"economy";section
"Grenzwacht Tarnwiesen (gw6) verdient in Tarnwiesen (1,0) 400 Silber durch Steuern.";rendered
21894;unit
1 0 0;region
400;amount
600;wanted
2;mode
MESSAGE 1718008299
443066738;type
"study";section
"Meister Brannoc (mb4) in Eisenhain (0,0) verbraucht 350 Silber für das Studium von Magie.";rendered
28912;unit
0 0 0;region
350;cost
"Magie";skill
MESSAGE 1718012461
2087428775;type
"production";section
"Bergleute vom Eisenhain (bm2) in Eisenhain (0,0) produziert 24 Eisen.";rendered
15050;unit
0 0 0;region
24;amount
24;wanted
"Eisen";resource
MESSAGE 1718016632
2087428775;type
"production";section
"Steinhauer (st3) in Eisenhain (0,0) produziert 6 Steine.";rendered
37335;unit
0 0 0;region
6;amount
6;wanted
"Stein";resource
MESSAGE 1718020812
1750373495;type
"production";section
"Thorgrim Eisenfaust (tg1) baut für 3 an Falkenhorst (fh) weiter.";rendered
38161;unit
3;size
557;building
MESSAGE 1718024999
1511758069;type
"production";section
"Kräutersammler Odo (ko8) in Nebelmoor (0,1) findet 5 Gurgelkräuter.";rendered
26792;unit
0 1 0;region
5;amount
"Gurgelkraut";herb
MESSAGE 1718029194
1242100855;type
"movement";section
"Handelszug der Falken (hz5) reitet von Dünenrand (3,-1) nach Tarnwiesen (1,0). Dabei wurde die Wüste von Sandmeer (2,0) durchquert.";rendered
23297;unit
1;mode
3 -1 0;start
1 0 0;end
"2 0 0";regions
MESSAGE 1718033398
2026874001;type
"movement";section
"Die Sturmvogel (sv) segelt von Ozean (2,-1) nach Ozean (1,-1).";rendered
1039;ship
2 -1 0;from
1 -1 0;to
MESSAGE 1718037609
5281483;type
"economy";section
"Handelszug der Falken (hz5) übergibt 200 Silber an Waldläufer Ilvari (wi7).";rendered
23297;unit
42127;target
"Silber";resource
200;amount
MESSAGE 1718041828
2034044502;type
"errors";section
"Handelszug der Falken (hz5) in Tarnwiesen (1,0): 'VERKAUFE 5 Juwel' - Die Region wird bewacht.";rendered
23297;unit
1 0 0;region
"VERKAUFE 5 Juwel";command
MESSAGE 1718046054
424720393;type
"mail";section
"In Tarnwiesen (1,0) erhielt Grenzwacht Tarnwiesen (gw6) eine Botschaft von Waldläufer Ilvari (wi7): 'Danke für die Hilfe gegen die Warge!'";rendered
21894;unit
1 0 0;region
"Danke für die Hilfe gegen die Warge!";string
42127;sender
BATTLE 1 0
MESSAGE 1718050289
26679501;type
"battle";section
"Der Kampf wurde ausgelöst von Monster (ii).";rendered
"Monster (ii)";factions
MESSAGE 1718054529
1801908756;type
"battle";section
"Heer 0: Monster (ii)";rendered
0;index
"Monster (ii)";name
666;faction
MESSAGE 1718058776
1803906635;type
"battle";section
"Kämpft gegen: Heer 1 (sf1)";rendered
"Kämpft gegen: Heer 1 (sf1)";string
MESSAGE 1718063028
1803906635;type
"battle";section
"Attacke gegen: Heer 1(sf1)";rendered
"Attacke gegen: Heer 1(sf1)";string
MESSAGE 1718067285
1684814935;type
"battle";section
"... in der 1. Kampflinie:";rendered
1;row
MESSAGE 1718071547
2144337409;type
"battle";section
"  - Rudel Warge (wr9), 6 Warge, aggressiv.";rendered
"  - Rudel Warge (wr9), 6 Warge, aggressiv.";string
42453;unit
MESSAGE 1718075815
1801908756;type
"battle";section
"Heer 1: Bund der Silberfalken (sf1)";rendered
1;index
"Bund der Silberfalken (sf1)";name
36829;faction
MESSAGE 1718080090
1803906635;type
"battle";section
"Kämpft gegen: Heer 0 (ii)";rendered
"Kämpft gegen: Heer 0 (ii)";string
MESSAGE 1718084370
1684814935;type
"battle";section
"... in der 1. Kampflinie:";rendered
1;row
MESSAGE 1718088655
2144337409;type
"battle";section
"  * Grenzwacht Tarnwiesen (gw6), 10 Zwerge, aggressiv, bewacht die Region, hat: 10 Schwerter, 10 Kettenhemden, 10 Schilde.";rendered
"  * Grenzwacht Tarnwiesen (gw6), 10 Zwerge, aggressiv, bewacht die Region, hat: 10 Schwerter, 10 Kettenhemden, 10 Schilde.";string
21894;unit
MESSAGE 1718092946
564544796;type
"battle";section
"Einheiten vor der 1. Runde:";rendered
1;turn
MESSAGE 1718097242
1436762363;type
"battle";section
"Rudel Warge (wr9) erzielte 5 Treffer und tötete 0 Gegner.";rendered
42453;unit
5;hits
0;kills
MESSAGE 1718101545
1436762363;type
"battle";section
"Grenzwacht Tarnwiesen (gw6) erzielte 9 Treffer und tötete 4 Gegner.";rendered
21894;unit
9;hits
4;kills
MESSAGE 1718105855
1264406109;type
"battle";section
"Einheiten nach dem Kampf:";rendered
MESSAGE 1718110169
804883071;type
"battle";section
"Rudel Warge (wr9) verlor 4 Personen und 0 flohen.";rendered
42453;unit
4;fallen
2;alive
0;run
MESSAGE 1718114491
1109807897;type
"battle";section
"Heer 0(ii): 4 Tote, 0 Geflohene, 2 Überlebende.";rendered
0;index
"ii";abbrev
4;dead
0;fled
2;survived
MESSAGE 1718118822
1109807897;type
"battle";section
"Heer 1(sf1): 0 Tote, 0 Geflohene, 10 Überlebende.";rendered
1;index
"sf1";abbrev
0;dead
0;fled
10;survived
PARTEI 23108
"Hüter des Tarnwalds";Parteiname
"tarnwald@example.org";email
"Der Wald vergisst nicht.";banner
"de";locale
PARTEI 1031312
"Freie Städter von Markun";Parteiname
"markun@example.org";email
"en";locale
ZAUBER 1711162808
"Magie analysieren";name
1;level
5;rank
"Der Magier erkennt, welche Zauber auf einer Region, einer Einheit, einem Schiff oder einem Gebäude liegen.";info
"kc+";syntax
"normal";class
1;far
KOMPONENTEN
1 1;Aura
TRANK 2110368606
"Wundsalbe";Name
2;Stufe
"Die Salbe heilt die Wunden der Kämpfer in einer Schlacht.";Beschr
ZUTATEN
"Weißer Wüterich"
"Blauer Baumringel"
"Würziger Wagemut"
REGION 0 -1
1203551;id
"Frostkamm";Name
"Gletscher";Terrain
"neighbour";visibility
REGION -1 0
88231404;id
"Schattenwald";Name
"Wald";Terrain
"neighbour";visibility
REGION -1 1
41902117;id
"Graufels";Name
"Hochland";Terrain
"neighbour";visibility
REGION 0 0
733016201;id
"Eisenhain";Name
"Berge";Terrain
"Ein rauhes Bergland, in dessen Stollen seit Generationen Erz gefördert wird.";Beschr
640;Bauern
3;Pferde
38400;Silber
1920;Unterh
16;Rekruten
12;Lohn
52;Eisen
94;Steine
RESOURCE 347593380
"Bauern";type
640;number
RESOURCE 210060480
"Silber";type
38400;number
RESOURCE 200695649
"Pferde";type
3;number
RESOURCE 5478848
"Eisen";type
1;skill
52;number
RESOURCE 221560393
"Steine";type
1;skill
94;number
PREISE
12;Balsam
20;Gewürz
-7;Juwel
15;Myrrhe
9;Öl
24;Seide
8;Weihrauch
GRENZE 1
"Straße";typ
2;richtung
100;prozent
GRENZE 2
"Straße";typ
3;richtung
40;prozent
MESSAGE 1718123250
2110306401;type
"events";section
"Eine Botschaft von Meister Brannoc (mb4): 'Die Stollen im Norden sind eingestürzt, meidet sie.'";rendered
28912;unit
"Die Stollen im Norden sind eingestürzt, meidet sie.";message
BURG 557
"Befestigung";Typ
"Falkenhorst";Name
"Die Feste des Bundes über dem Eisenhain.";Beschr
20;Groesse
38161;Besitzer
36829;Partei
BURG 38594
"Bergwerk";Typ
"Tiefe Stollen";Name
10;Groesse
15050;Besitzer
36829;Partei
EINHEIT 38161
"Thorgrim Eisenfaust";Name
"Herr des Falkenhorsts.";Beschr
36829;Partei
1;Anzahl
"Zwerge";Typ
557;Burg
1;Kampfstatus
2550;weight
COMMANDS
"MACHE Burg fh"
"// Ausbau bis zum Turm"
"// #if UNIT.Silber>1000 { GIB bm2 500 Silber }: #default"
TALENTE
180 5;Burgenbau
90 3;Hiebwaffen
90 2;Taktik
GEGENSTAENDE
1250;Silber
1;Schwert
1;Kettenhemd
EINHEIT 15050
"Bergleute vom Eisenhain";Name
36829;Partei
12;Anzahl
"Zwerge";Typ
38594;Burg
2;Kampfstatus
24240;weight
COMMANDS
"@MACHE Eisen"
TALENTE
2160 5;Bergbau
360 1;Wahrnehmung
GEGENSTAENDE
240;Silber
24;Eisen
EINHEIT 37335
"Steinhauer";Name
36829;Partei
6;Anzahl
"Zwerge";Typ
557;Burg
2;Kampfstatus
42060;weight
COMMANDS
"@MACHE Stein"
TALENTE
540 4;Steinbau
GEGENSTAENDE
60;Silber
6;Stein
EINHEIT 30781
"Neue Rekruten";Name
36829;Partei
5;Anzahl
"Zwerge";Typ
1;Kampfstatus
5050;weight
COMMANDS
TALENTE
GEGENSTAENDE
50;Silber
EINHEIT 28912
"Meister Brannoc";Name
36829;Partei
1;Anzahl
"Zwerge";Typ
557;Burg
2;Kampfstatus
1580;weight
"Nicht nach Tarnwiesen schicken.";privat
14;Aura
20;Auramax
COMMANDS
"LERNE Magie"
TALENTE
300 2;Magie
90 2;Wahrnehmung
SPRUECHE
"Magie analysieren"
"Schöne Träume"
"Schlechte Träume"
"Grauen der Schlacht"
KAMPFZAUBER 0
"Grauen der Schlacht";name
2;level
GEGENSTAENDE
480;Silber
1;Zauberbeutel
REGION 1 0
514478093;id
"Tarnwiesen";Name
"Ebene";Terrain
"Weite Wiesen am Rand des Tarnwalds.";Beschr
3480;Bauern
61;Pferde
174000;Silber
8700;Unterh
87;Rekruten
11;Lohn
120;Baeume
30;Schoesslinge
RESOURCE 347593380
"Bauern";type
3480;number
RESOURCE 6035652
"Bäume";type
120;number
RESOURCE 1352714618
"Schößlinge";type
30;number
RESOURCE 210060480
"Silber";type
174000;number
RESOURCE 200695649
"Pferde";type
61;number
PREISE
18;Balsam
-5;Gewürz
28;Juwel
20;Myrrhe
12;Öl
30;Seide
16;Weihrauch
GRENZE 1
"Straße";typ
5;richtung
100;prozent
MESSAGE 1718127827
2110306401;type
"events";section
"Eine Botschaft von Waldläufer Ilvari (wi7): 'Haltet euch vom Tarnwald fern, Fremde.'";rendered
42127;unit
"Haltet euch vom Tarnwald fern, Fremde.";message
EINHEIT 23297
"Handelszug der Falken";Name
7;gruppe
36829;Partei
4;Anzahl
"Zwerge";Typ
4;Kampfstatus
36000;weight
COMMANDS
"KAUFE 10 Gewürz"
"VERKAUFE ALLES Juwel"
"NACH o"
TALENTE
720 4;Handeln
120 0;Reiten
GEGENSTAENDE
3000;Silber
4;Pferd
1;Wagen
20;Juwel
15;Weihrauch
EINHEIT 21894
"Grenzwacht Tarnwiesen";Name
36829;Partei
10;Anzahl
"Zwerge";Typ
1;bewacht
0;Kampfstatus
14150;weight
"verwundet";hp
COMMANDS
"@BEWACHE"
"@TREIBE 600"
"KÄMPFE AGGRESSIV"
TALENTE
1800 4;Hiebwaffen
900 3;Steuereintreiben
300 1;Taktik
GEGENSTAENDE
150;Silber
10;Schwert
10;Kettenhemd
10;Schild
EINHEIT 42127
"Waldläufer Ilvari";Name
"Sie kennen jeden Pfad im Tarnwald.";Beschr
23108;Partei
3;Anzahl
"Elfen";Typ
GEGENSTAENDE
3;Bogen
1;Silberbeutel
EINHEIT 42453
"Rudel Warge";Name
666;Partei
2;Anzahl
"Warge";Typ
REGION 0 1
902773118;id
"Nebelmoor";Name
"Sumpf";Terrain
"Nebel liegt über dem Moor, und die Wege sind trügerisch.";Beschr
410;Bauern
0;Pferde
12300;Silber
615;Unterh
10;Rekruten
11;Lohn
42;Baeume
RESOURCE 347593380
"Bauern";type
410;number
RESOURCE 6035652
"Bäume";type
42;number
RESOURCE 210060480
"Silber";type
12300;number
PREISE
-4;Balsam
22;Gewürz
25;Juwel
18;Myrrhe
14;Öl
27;Seide
12;Weihrauch
EINHEIT 26792
"Kräutersammler Odo";Name
36829;Partei
2;Anzahl
"Zwerge";Typ
3;Kampfstatus
2080;weight
COMMANDS
"MACHE KRÄUTER"
TALENTE
600 2;Kräuterkunde
60 1;Wahrnehmung
GEGENSTAENDE
80;Silber
5;Gurgelkraut
3;Knotiger Saugwurz
EINHEIT 29233
"Händler aus Markun";Name
1031312;Partei
5;Anzahl
"Menschen";Typ
GEGENSTAENDE
5;Speer
REGION 1 -1
1077123450;id
"Ozean";Terrain
DURCHSCHIFFUNG
"Silberwelle (sw9)"
SCHIFF 1039
"Sturmvogel";Name
"Langboot";Typ
1;Anzahl
50;Groesse
23013;Kapitaen
36829;Partei
50000;capacity
14460;cargo
3;speed
EINHEIT 23013
"Kapitän Hrolf";Name
36829;Partei
1;Anzahl
"Zwerge";Typ
1039;Schiff
1;Kampfstatus
1300;weight
COMMANDS
"NACH o o"
TALENTE
300 2;Segeln
GEGENSTAENDE
300;Silber
EINHEIT 29520
"Matrosen der Sturmvogel";Name
36829;Partei
8;Anzahl
"Zwerge";Typ
1039;Schiff
1;Kampfstatus
13160;weight
COMMANDS
"LERNE Segeln"
TALENTE
1440 1;Segeln
GEGENSTAENDE
160;Silber
10;Holz
REGION 2 -1
5521990;id
"Ozean";Terrain
"neighbour";visibility
REGION 2 0
398821407;id
"Sandmeer";Name
"Wüste";Terrain
"travel";visibility
210;Bauern
4;Pferde
6300;Silber
315;Unterh
5;Rekruten
11;Lohn
RESOURCE 347593380
"Bauern";type
210;number
RESOURCE 210060480
"Silber";type
6300;number
RESOURCE 200695649
"Pferde";type
4;number
DURCHREISE
"Handelszug der Falken (hz5)"
REGION 3 -1
627194300;id
"Dünenrand";Name
"Wüste";Terrain
"neighbour";visibility
REGION 1 1
300911;id
"Moorgrund";Name
"Sumpf";Terrain
"neighbour";visibility
