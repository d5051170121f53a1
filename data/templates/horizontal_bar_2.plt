* Horizontal bar: value axis, grid, colours and a label at each bar.
FRAME = YES
YGRID = YES
MINMAX = 0, 80
YLABELS = 5
LEFTMARGIN = 1.5
TOPMARGIN = 1.6
CNOTE @ 5.25, 6.9 =Title of the graph
AXISLABELS = /One/Two/Three/Four/
BARLABELS = /60/45/30/15/
COLOR = 2, 3, 4, 5
SHADE = 1, 1, 1, 1
HBARPLOT = 60, 45, 30, 15
