* Where the visitors live: the frequency table of COUNTRY as a bar graph.
FRAME = YES
YGRID = YES
MINMAX = 0, 100
YLABELS = 6
TOPMARGIN = 1.2
CNOTE @ 5.25, 6.9 =Where do you live?
AXISLABELS = /UK/Germany/Netherl./France/Scandin./Elsewhere/
BARLABELS = /98/64/51/25/29/20/
COLOR = 2, 3, 4, 5, 6, 1
SHADE = 1, 1, 1, 1, 1, 1
BARPLOT = 98, 64, 51, 25, 29, 20
