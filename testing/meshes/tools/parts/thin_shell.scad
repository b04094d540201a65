// A thin-walled shell: a rounded cap hollowed to a 0.4 mm wall, open at its base, as a coping.
$fn = 48;
difference() {
    hull() {
        cylinder(d = 10, h = 4);
        translate([0, 0, 6]) sphere(d = 8);
    }
    translate([0, 0, -0.01]) hull() {
        cylinder(d = 9.2, h = 4);
        translate([0, 0, 6]) sphere(d = 7.2);
    }
}
