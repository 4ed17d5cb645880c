// Reads every sheet of a workbook with the npm package "xlsx"; prints the
// number of cells and the seconds the read took. NODE_PATH names the folder
// the package was installed into.
const fs = require("fs");
const XLSX = require("xlsx");

const bytes = fs.readFileSync(process.argv[2]);
const start = process.hrtime.bigint();
const book = XLSX.read(bytes, { type: "buffer", cellDates: true });
let cells = 0;
for (const name of book.SheetNames) {
  for (const key of Object.keys(book.Sheets[name])) if (key[0] !== "!") cells++;
}
const seconds = Number(process.hrtime.bigint() - start) / 1e9;
console.log(cells, seconds.toFixed(6));
