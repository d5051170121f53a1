xCENTER @ 5.25, 3.75
RADIUS = 2.5
WEDGE = 0, 2
PIELABELS = /north/south/
&/east/west/
PIEPLOT = 1 2 3 4
