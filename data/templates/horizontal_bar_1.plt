* Horizontal bar: a title, a label beside each bar and the values.
CNOTE @ 5.25, 6.9 =Title of the graph
TOPMARGIN = 1.6
LEFTMARGIN = 1.5
AXISLABELS = /One/Two/Three/Four/
HBARPLOT = 60, 45, 30, 15
