* Stack bar: the page, the axes, the notes and every layer's setting.
* Printing: scale, place on the sheet and upright or not.
PLOTSCALE = 1.0
PLOTORIGIN @ 0.0, 0.0
PORTRAIT = NO
BACKGROUND = 0
* The plot area, with room on the right for the legends.
LEFTMARGIN = 1.5
RIGHTMARGIN = 3.0
TOPMARGIN = 1.2
BOTTOMMARGIN = 1.5
* The value axis.
FRAME = YES
YGRID = YES
XGRID = NO
MINMAX = 0, 120
YLABELS = 7
* Title and axis notes.
FONTNAME = 2
FONTSIZE = 1.0
COLOR = 1
CNOTE @ 4.5, 6.9 =Title of the graph
FONTSIZE = 0.7
VNOTE @ 0.4, 5.0 =Value
CNOTE @ 4.5, 0.4 =Groups
* One BARPLOT a layer; labels after the axis labels go on the bars.
LABELSIZE = 0.7
AXISLABELS = /One/Two/Three/Four/
WEDGE = 3, 2, 2, 2
COLOR = 2, 2, 2, 2
SHADE = 1, 1, 1, 1
BARPLOT = 20, 35, 30, 25
COLOR = 4, 4, 4, 4
SHADE = 3, 3, 3, 3
BARPLOT = 30, 25, 45, 35
COLOR = 6, 6, 6, 6
SHADE = 2, 2, 2, 2
BARPLOT = 15, 20, 25, 40
* A legend box for each layer, in the layer's colour and fill.
FONTSIZE = 0.8
COLOR = 2
SHADE = 1
LEGEND @ 8.0, 6.0 =First
COLOR = 4
SHADE = 3
LEGEND @ 8.0, 5.4 =Second
COLOR = 6
SHADE = 2
LEGEND @ 8.0, 4.8 =Third
