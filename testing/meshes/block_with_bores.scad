$fn=24;
difference(){ cube([40,30,12]); 
 translate([10,10,-1]) cylinder(r=4,h=14);
 translate([30,10,-1]) cylinder(r=4,h=14);
 translate([20,22,-1]) cylinder(r=3,h=14);
 translate([-1,15,6]) rotate([0,90,0]) cylinder(r=2.5,h=42);
}
