VERSION 66
"Eressea";Spiel
"Standard";Konfiguration
36;Basis
550;Runde
PARTEI 7
"geheim";Passwort
"Eigene";Parteiname
REGION 0 0
"Mitte";Name
"Ebene";Terrain
"Mitte";Insel
100;Bauern
BURG 20
"Burg";Typ
"Feste";Name
10;Groesse
SCHIFF 30
"Boot";Typ
"Kahn";Name
EINHEIT 101
"Hans";Name
7;Partei
1;Anzahl
"Menschen";Typ
COMMANDS
"ARBEITE"
"// Kommentar"
EINHEIT 102
"Grete";Name
7;Partei
2;Anzahl
"Menschen";Typ
COMMANDS
EINHEIT 103
"Fremder";Name
8;Partei
1;Anzahl
"Menschen";Typ
EINHEIT 104
"Ohne Befehle";Name
7;Partei
1;Anzahl
"Menschen";Typ
TALENTE
30 1;Hiebwaffen
REGION 1 0 1
"Ozean";Terrain
