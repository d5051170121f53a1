* Where the visitors of the example survey live: a bar graph in plot code.
* Open it with Graph > Edit graph; Esc shows the graph.
FRAME = YES
YGRID = YES
MINMAX = 0, 40
YLABELS = 5
LEFTMARGIN = 1.5
BOTTOMMARG = 1.5
TOPMARGIN = 1.2
FONTNAME = 2
CNOTE @ 5.25, 6.9 =Where do you live?
FONTSIZE = 0.8
NOTE @ 0.3, 6.6 =% of visitors
LABELSIZE = 0.6
AXISLABELS = /Canada/USA/UK/Germany/Other/
BARLABELS = /32%/25%/18%/15%/10%/
COLOR = 2, 3, 4, 5, 6
SHADE = 1, 1, 1, 1, 1
WEDGE = 3, 2, 2, 2, 2, 3
BARPLOT = 32, 25, 18, 15, 10
