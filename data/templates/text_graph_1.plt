* Text graph: a title and a few lines of text.
CNOTE @ 5.25, 6.5 =Title of the page
NOTE @ 1.5, 5.0 =First point
NOTE @ 1.5, 4.0 =Second point
NOTE @ 1.5, 3.0 =Third point
