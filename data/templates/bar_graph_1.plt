* Bar graph: a title, a label under each bar and the values.
CNOTE @ 5.25, 6.9 =Title of the graph
AXISLABELS = /One/Two/Three/Four/
BARPLOT = 25, 40, 60, 35
