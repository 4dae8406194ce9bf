VERSION 64
"Eressea";Spiel
10;Basis
10;Runde
PARTEI 7
"Falken";Parteiname
REGION 0 0
"Ebene";Terrain
EINHEIT 1
"Anna";Name
7;Partei
