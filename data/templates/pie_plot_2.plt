* Pie plot: place and size, colours, fills and a slice pulled out.
CNOTE @ 5.25, 6.9 =Title of the graph
CENTER @ 5.25, 3.5
RADIUS = 2.5
COLOR = 2, 3, 4, 5
SHADE = 1, 1, 1, 1
WEDGE = 0, 0, 2, 0
PIELABELS = /One/Two/Three/Four/
PIEPLOT = 40, 30, 20, 10
