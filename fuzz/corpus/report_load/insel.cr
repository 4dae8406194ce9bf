VERSION 64
"Eressea";Spiel
550;Runde
PARTEI 7
"geheim";Passwort
REGION 0 0
"Ebene";Terrain
"Mitte";Insel
REGION 1 0
"Wald";Terrain
REGION -1 0
"Sumpf";Terrain
REGION 0 1
"Berge";Terrain
REGION -1 1
"Gletscher";Terrain
REGION 1 -1
"Ozean";Terrain
REGION 2 -1
"Ozean";Terrain
