// A machined block with three through-bores and a counterbore: sharp rims and long thin faces.
$fn = 48;
difference() {
    cube([40, 24, 12]);
    for (x = [8, 20, 32])
        translate([x, 12, -1]) cylinder(d = 6, h = 14);
    translate([20, 12, 8]) cylinder(d = 11, h = 5);
}
