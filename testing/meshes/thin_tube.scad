$fn=32;
difference(){ cylinder(r=5,h=30); translate([0,0,-1]) cylinder(r=4.6,h=32);}
