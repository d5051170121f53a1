* Line plot: the page, the axes, the notes and every line setting.
* Printing: scale, place on the sheet and upright or not.
PLOTSCALE = 1.0
PLOTORIGIN @ 0.0, 0.0
PORTRAIT = NO
BACKGROUND = 0
* The plot area, with room on the right for the legends.
LEFTMARGIN = 1.5
RIGHTMARGIN = 2.5
TOPMARGIN = 1.2
BOTTOMMARGIN = 1.5
* The value axis.
FRAME = YES
YGRID = YES
XGRID = NO
MINMAX = 0, 80
YLABELS = 5
* Title and axis notes.
FONTNAME = 2
FONTSIZE = 1.0
COLOR = 1
CNOTE @ 4.75, 6.9 =Title of the graph
FONTSIZE = 0.7
VNOTE @ 0.4, 5.0 =Value
CNOTE @ 4.75, 0.4 =Quarter
* Each LINEPLOT a line in the current colour; the shade is its kind
* (0 solid, 1 dotted, 2 dot-dash, 3 dashed), SYMBOL marks the points.
LABELSIZE = 0.7
AXISLABELS = /Q1/Q2/Q3/Q4/Q5/
LINELABELS = /20/45/60/35/50/
SYMBOL =+
COLOR = 2
SHADE = 0
LINEPLOT = 20, 45, 60, 35, 50
SYMBOL =o
COLOR = 4
SHADE = 3
LINEPLOT = 30, 35, 40, 55, 65
* A legend for each line, in its colour.
FONTSIZE = 0.8
COLOR = 2
SHADE = 1
LEGEND @ 8.5, 6.0 =First
COLOR = 4
LEGEND @ 8.5, 5.4 =Second
