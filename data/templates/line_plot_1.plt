* Line plot: a title, a label under each point and the values.
CNOTE @ 5.25, 6.9 =Title of the graph
AXISLABELS = /Q1/Q2/Q3/Q4/
LINEPLOT = 20, 45, 60, 35
