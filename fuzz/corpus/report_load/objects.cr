VERSION 69
"Eressea";Spiel
"Standard";Konfiguration
"Hex";Koordinaten
36;Basis
300;Runde
2;Zeitalter
"ja";fixturetag
PARTEI 1234
"de";locale
"Adler";Parteiname
1000;Punkte
50;Rekrutierungskosten
12;Anzahl Personen
ALLIANZ 5678
"Freunde";Parteiname
10;status
PARTEI 5678
"Freunde";Parteiname
GRUPPE 7
"Wache";name
OPTIONEN
1;AUSWERTUNG
0;ZUGVORLAGE
MESSAGE 101
"Eine Parteimeldung.";rendered
1000;type
REGION 0 0
"Ebene";Terrain
"Anfang";Name
"Eine weite Ebene.";Beschr
"Hauptinsel";Insel
1000;Bauern
20;Pferde
100;Baeume
5000;Silber
50;Rekruten
11;Lohn
3;Verorkt
"hoch";visibility
PREISE
5;Balsam
-7;Gewuerz
RESOURCE 1
"Baeume";type
100;number
RESOURCE 2
"Eisen";type
30;number
DURCHREISE
"Wanderer (wand)"
EFFECTS
"Nebel liegt."
REGIONSBOTSCHAFTEN
"Hallo Welt"
"Zweite Zeile"
GRENZE 1
"Strasse";Typ
2;Richtung
80;Prozent
BURG 77
"Burg";Typ
"Feste";Name
20;Groesse
100;Besitzer
1234;Partei
SCHIFF 88
"Boot";Typ
"Kahn";Name
EINHEIT 100
"Hauptmann";Name
1234;Partei
3;Anzahl
"Menschen";Typ
77;Burg
GEGENSTAENDE
120;Silber
2;Pferd
5;Kräuterbeutel
EINHEIT 101
"Kundschafter";Name
1234;Partei
1;Anzahl
GEGENSTAENDE
30;Silber
1;Kraeuterbeutel
EINHEIT 200
"Fremder";Name
5678;Partei
4;Anzahl
GEGENSTAENDE
999;Silber
MESSAGE 102
"Eine Regionsmeldung.";rendered
1000;type
REGION 1 0
"Ozean";Terrain
REGION 0 1
"Wald";Terrain
"Forst";Name
1;Mallorn
40;Baeume
SCHEMEN 5 5
"Ozean";Name
MESSAGETYPE 1000
"Text";text
"events";section
