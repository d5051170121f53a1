* Pie plot: a title, a label for each slice and the values.
CNOTE @ 5.25, 6.9 =Title of the graph
PIELABELS = /One/Two/Three/Four/
PIEPLOT = 40, 30, 20, 10
