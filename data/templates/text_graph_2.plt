* Text graph: a title in a box and a list of points.
FONTNAME = 2
COLOR = 4
SHADE = 1
PENUP @ 2.0, 6.0
BOX @ 8.5, 7.0
COLOR = 15
CNOTE @ 5.25, 6.3 =Title of the page
COLOR = 1
FONTSIZE = 0.8
NOTE @ 1.5, 5.0 =First point
NOTE @ 1.5, 4.0 =Second point
NOTE @ 1.5, 3.0 =Third point
LNOTE @ 9.5, 1.0 =Name, date
