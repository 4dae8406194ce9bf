VERSION 36
"Eressea";Spiel
"Hex";Koordinaten
36;Basis
200;Runde
PARTEI 1
"Eigene";Parteiname
"geheim";Passwort
PARTEI 2
"Fremde";Parteiname
HANDEL
"Hans (2t) gibt 3 Schwert an Spaeher (5l)."
"Spaeher (5l) gibt 2 Pferd an Hans (2t)."
"Spaeher (5l) zahlte 100 Silber an Hans (2t)."
"Hans (2t) kauft fuer 40 Silber 2 Balsam."
"Hans (2t) gibt 1 Schwert an Paul (2u)."
"Fremder (5l) gibt 9 Holz an Hans (2t)."
EINKOMMEN
"Paul (2u) verdient 120 Silber."
REGION 0 0
"Ebene";Terrain
"Hafen";Name
EINHEIT 101
"Hans";Name
1;Partei
2;Anzahl
"Menschen";Typ
250;Silber
EINHEIT 102
"Paul";Name
1;Partei
1;Anzahl
"Elfen";Typ
EINHEIT 201
"Spaeher";Name
2;Partei
1;Anzahl
"Elfen";Typ
