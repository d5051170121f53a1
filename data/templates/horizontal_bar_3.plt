* Horizontal bar: the page, the axes, the notes and every bar setting.
* Printing: scale, place on the sheet and upright or not.
PLOTSCALE = 1.0
PLOTORIGIN @ 0.0, 0.0
PORTRAIT = NO
BACKGROUND = 0
* The plot area: the page less its margins.
LEFTMARGIN = 1.8
RIGHTMARGIN = 1.0
TOPMARGIN = 1.6
BOTTOMMARGIN = 0.8
* The value axis (along the top) from MINMAX, with YLABELS labels and grid lines.
FRAME = YES
YGRID = YES
XGRID = NO
MINMAX = 0, 80
YLABELS = 5
* Title and axis notes.
FONTNAME = 2
FONTSIZE = 1.0
COLOR = 1
CNOTE @ 5.25, 6.9 =Title of the graph
FONTSIZE = 0.7
LNOTE @ 9.5, 0.4 =Values on the top axis
* The bars: labels, colours, fills and the gap before each bar.
LABELSIZE = 0.7
AXISLABELS = /One/Two/Three/Four/Five/
BARLABELS = /60/45/30/15/50/
COLOR = 2, 3, 4, 5, 6
SHADE = 1, 3, 1, 4, 1
WEDGE = 3, 2, 2, 2, 2
HBARPLOT = 60, 45, 30, 15, 50
