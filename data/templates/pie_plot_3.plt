* Pie plot: the page, the notes and every pie setting.
* Printing: scale, place on the sheet and upright or not.
PLOTSCALE = 1.0
PLOTORIGIN @ 0.0, 0.0
PORTRAIT = NO
BACKGROUND = 0
* Title and a note.
FONTNAME = 2
FONTSIZE = 1.0
COLOR = 1
CNOTE @ 5.25, 6.9 =Title of the graph
FONTSIZE = 0.7
LNOTE @ 10.0, 0.4 =Source of the figures
* The pie: centre and radius, then the slices' labels, colours, fills
* and how far each is pulled out.
CENTER @ 5.0, 3.4
RADIUS = 2.4
LABELSIZE = 0.7
PIELABELS = /One/Two/Three/Four/Five/
COLOR = 2, 3, 4, 5, 6
SHADE = 1, 1, 3, 1, 4
WEDGE = 0, 0, 2, 0, 0
PIEPLOT = 35, 25, 20, 12, 8
* A legend box for a slice, in the current colour and fill.
COLOR = 4
SHADE = 3
LEGEND @ 8.2, 6.0 =Three
