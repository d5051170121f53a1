* Text graph: every note, font and pen setting.
* Printing: scale, place on the sheet and upright or not.
PLOTSCALE = 1.0
PLOTORIGIN @ 0.0, 0.0
PORTRAIT = NO
BACKGROUND = 1
DELAY = 5.0
* Title: a filled box with the title centred in it.
FONTNAME = 3
FONTSIZE = 1.2
COLOR = 4
SHADE = 1
PENUP @ 1.5, 6.0
BOX @ 9.0, 7.1
COLOR = 15
CNOTE @ 5.25, 6.35 =Title of the page
* The points, in a smaller sans serif font.
FONTNAME = 2
FONTSIZE = 0.8
COLOR = 14
NOTE @ 1.5, 5.0 =First point
NOTE @ 1.5, 4.2 =Second point
NOTE @ 1.5, 3.4 =Third point
* A rule under the points, a remark turned by SLANT and a side note.
COLOR = 11
PENUP @ 1.5, 2.8
PENDOWN @ 7.0, 2.8
SLANT = 20
SNOTE @ 7.2, 3.6 =Remark
VNOTE @ 0.7, 5.5 =NOTE
FONTNAME = 1
FONTSIZE = 0.6
COLOR = 15
LNOTE @ 9.8, 0.5 =Name, date
