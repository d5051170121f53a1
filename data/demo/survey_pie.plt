* The main purpose of the visit: the frequency table of PURPOSE as a pie,
* the holidays pulled out; the small slices lie apart so that their
* labels do not meet.
CNOTE @ 5.25, 6.9 =What is the main purpose of your visit?
CENTER @ 5.25, 3.3
RADIUS = 2.3
LABELSIZE = 0.7
COLOR = 2, 5, 3, 6, 4
SHADE = 1, 1, 1, 1, 1
WEDGE = 2, 0, 0, 0, 0
PIELABELS = /Holiday/Business/Friends, family/Festival/Day out/
PIEPLOT = 168, 18, 43, 17, 41
