// The SheetJS side of bench/porovnani.sh: the same work as pendlovka-xls, done by the
// "xlsx" package under node, as one whole process each.
//   node sheetjs.js write TABLE.json OUT.xls   the rows of the JSON into a BIFF8 workbook
//   node sheetjs.js read FILE.xls              the first sheet's rows as JSON on stdout
// The package comes from NODE_PATH (bench/porovnani.sh installs it into the build folder).
"use strict";
const fs = require("fs");
const XLSX = require("xlsx");

const [prikaz, a, b] = process.argv.slice(2);
if (prikaz === "write") {
    const tabulka = JSON.parse(fs.readFileSync(a, "utf8"));
    const kniha = XLSX.utils.book_new();
    XLSX.utils.book_append_sheet(kniha, XLSX.utils.aoa_to_sheet(tabulka.rows), "Sheet1");
    XLSX.writeFile(kniha, b, { bookType: "biff8" });
} else if (prikaz === "read") {
    const kniha = XLSX.readFile(a);
    const list = kniha.Sheets[kniha.SheetNames[0]];
    const rows = XLSX.utils.sheet_to_json(list, { header: 1, raw: false, defval: "" });
    process.stdout.write(JSON.stringify({ rows }) + "\n");
} else {
    process.stderr.write("usage: node sheetjs.js write TABLE.json OUT.xls | read FILE.xls\n");
    process.exit(2);
}
