* Stack bar: two BARPLOT lines, the second on top of the first.
CNOTE @ 5.25, 6.9 =Title of the graph
MINMAX = 0, 100
RIGHTMARGIN = 3.0
AXISLABELS = /One/Two/Three/
COLOR = 2, 2, 2
BARPLOT = 20, 35, 30
COLOR = 4, 4, 4
BARPLOT = 30, 25, 45
COLOR = 2
LEGEND @ 8.0, 6.0 =First
COLOR = 4
LEGEND @ 8.0, 5.5 =Second
