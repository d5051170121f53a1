* Bar graph: value axis, grid, colours and a label above each bar.
FRAME = YES
YGRID = YES
MINMAX = 0, 80
YLABELS = 5
TOPMARGIN = 1.2
CNOTE @ 5.25, 6.9 =Title of the graph
AXISLABELS = /One/Two/Three/Four/
BARLABELS = /25/40/60/35/
COLOR = 2, 3, 4, 5
SHADE = 1, 1, 1, 1
BARPLOT = 25, 40, 60, 35
