* The main purpose of the visit: the frequency table of PURPOSE as a pie,
* the holidays pulled out.
CNOTE @ 5.25, 6.9 =What is the main purpose of your visit?
CENTER @ 5.25, 3.5
RADIUS = 2.5
COLOR = 2, 3, 4, 5, 6
SHADE = 1, 1, 1, 1, 1
WEDGE = 2, 0, 0, 0, 0
PIELABELS = /Holiday/Friends, family/Business/Festival/Day out/
PIEPLOT = 168, 43, 18, 17, 41
