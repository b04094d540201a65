// A closed thin tube: a wall of 0.3 mm round a 6 mm bore, 30 mm long.
$fn = 64;
difference() {
    cylinder(d = 6.6, h = 30);
    translate([0, 0, -1]) cylinder(d = 6, h = 32);
}
