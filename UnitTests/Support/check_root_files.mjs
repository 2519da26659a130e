// Reads ROOT files written by the program with jsroot, ROOT's own JavaScript reader, and compares
// what it finds with what the writer says it wrote.
//
//   node check_root_files.mjs <jsroot module folder> <manifest.json>
//
// The manifest lists, per file: the keys (name;cycle, class) in order; histograms with their
// class, title, axis titles, cell count and sampled cells (content, error); trees with their
// entry count and sampled entries (branch values, compared exactly, tables as nested arrays);
// canvases to draw to SVG, with the number of sub-pads and of colour bars (palettes) the drawing
// must show. Every mismatch is printed; the exit status is 1 when there is any.
import { readFileSync, writeFileSync } from 'fs';
import { pathToFileURL } from 'url';
import path from 'path';

const [jsrootDir, manifestPath] = process.argv.slice(2);
const jsroot = await import(pathToFileURL(path.join(jsrootDir, 'modules/main.mjs')).href);
const treeModule = await import(pathToFileURL(path.join(jsrootDir, 'modules/tree.mjs')).href);
const basePainter = await import(pathToFileURL(path.join(jsrootDir, 'modules/base/BasePainter.mjs')).href);
const manifest = JSON.parse(readFileSync(manifestPath, 'utf8'));

let failures = 0;
function fail(where, what) {
   failures++;
   console.log(`MISMATCH ${where}: ${what}`);
}
function same(a, b) {
   if (typeof a === 'number' && typeof b === 'number')
      return Object.is(a, b) || a === b;
   if (Array.isArray(b)) {
      const arr = Array.from(a ?? []);
      return arr.length === b.length && b.every((v, i) => same(arr[i], v));
   }
   return a === b;
}
// Arrays that jsroot returns as typed arrays or as objects with numeric keys.
function asArray(v) {
   if (v === undefined || v === null)
      return v;
   if (Array.isArray(v) || ArrayBuffer.isView(v))
      return Array.from(v, asArray);
   if (typeof v === 'object' && v._typename === undefined) {
      const keys = Object.keys(v);
      if (keys.every((k, i) => k === String(i)))
         return keys.map(k => asArray(v[k]));
   }
   return v;
}

async function checkHistogram(file, where, h) {
   const obj = await file.readObject(h.key);
   if (!obj)
      return fail(where, `no object ${h.key}`);
   if (obj._typename !== h.class)
      fail(where, `class ${obj._typename}, expected ${h.class}`);
   if (h.title !== undefined && obj.fTitle !== h.title)
      fail(where, `title '${obj.fTitle}', expected '${h.title}'`);
   if (h.xtitle !== undefined && obj.fXaxis.fTitle !== h.xtitle)
      fail(where, `x axis title '${obj.fXaxis.fTitle}', expected '${h.xtitle}'`);
   if (h.ncells !== undefined && obj.fNcells !== h.ncells)
      fail(where, `${obj.fNcells} cells, expected ${h.ncells}`);
   if (h.nbinsx !== undefined && obj.fXaxis.fNbins !== h.nbinsx)
      fail(where, `${obj.fXaxis.fNbins} bins in x, expected ${h.nbinsx}`);
   if (h.xbins !== undefined && !same(obj.fXaxis.fXbins, h.xbins))
      fail(where, `x edges ${Array.from(obj.fXaxis.fXbins)}, expected ${h.xbins}`);
   for (const [cell, content, error] of h.cells ?? []) {
      if (!same(obj.fArray[cell], content))
         fail(where, `cell ${cell} holds ${obj.fArray[cell]}, expected ${content}`);
      if (error !== undefined && !same(Math.sqrt(obj.fSumw2[cell]), error))
         fail(where, `cell ${cell} error ${Math.sqrt(obj.fSumw2[cell])}, expected ${error}`);
   }
   for (const [i, x, y] of h.points ?? []) {
      if (!same(obj.fX[i], x) || !same(obj.fY[i], y))
         fail(where, `point ${i} is (${obj.fX[i]}, ${obj.fY[i]}), expected (${x}, ${y})`);
   }
}

async function checkTree(file, where, t) {
   const tree = await file.readObject(t.key);
   if (!tree)
      return fail(where, `no tree ${t.key}`);
   if (tree.fEntries !== t.entries)
      fail(where, `${tree.fEntries} entries, expected ${t.entries}`);
   const branches = tree.fBranches.arr.map(b => b.fName);
   if (!same(branches, t.branches))
      fail(where, `branches ${branches}, expected ${t.branches}`);
   const wanted = new Map(t.samples.map(s => [s.entry, s.values]));
   const selector = new treeModule.TSelector();
   for (const b of t.branches)
      selector.addBranch(b);
   let entry = 0, seen = 0;
   selector.Process = function() {
      const values = wanted.get(entry);
      if (values) {
         seen++;
         for (const [name, expected] of Object.entries(values)) {
            const parts = name.split('.');
            let got = this.tgtobj;
            for (const p of parts)
               got = got?.[p];
            got = asArray(got);
            if (!same(got, expected))
               fail(where, `entry ${entry} ${name} = ${JSON.stringify(got)?.slice(0, 200)}, expected ${JSON.stringify(expected).slice(0, 200)}`);
         }
      }
      entry++;
   };
   await treeModule.treeProcess(tree, selector);
   if (entry !== t.entries)
      fail(where, `read ${entry} entries, expected ${t.entries}`);
   if (seen !== wanted.size)
      fail(where, `found ${seen} of the ${wanted.size} sampled entries`);
}

async function checkCanvas(file, where, c, svgDir) {
   const canvas = await file.readObject(c.key);
   if (!canvas)
      return fail(where, `no canvas ${c.key}`);
   const handle = await basePainter._loadJSDOM();
   const main = handle.body.append('div');
   const width = canvas.fCw || 800, height = canvas.fCh || 600;
   main.attr('width', width).attr('height', height)
       .style('width', width + 'px').style('height', height + 'px')
       .property('_batch_mode', true);
   const painter = await jsroot.draw(main.node(), canvas, '');
   const html = main.html();
   const count = cls => (html.match(new RegExp(`class="${cls}`, 'g')) || []).length;
   const pads = count('__root_pad_');
   const colourBars = count('zaxis_container');
   let palettes = 0;
   painter.forEachPainter(p => { if (p.getObject?.()?._typename === 'TPaletteAxis') palettes++; });
   if (pads !== c.pads)
      fail(where, `the SVG shows ${pads} pads, expected ${c.pads}`);
   if (colourBars !== c.palettes || palettes !== c.palettes)
      fail(where, `the SVG shows ${colourBars} colour bars (${palettes} palettes), expected ${c.palettes}`);
   if (svgDir) {
      const svg = await jsroot.makeSVG({ object: canvas, width, height });
      writeFileSync(path.join(svgDir, c.key.replace(/[^A-Za-z0-9_]/g, '_') + '.svg'), svg);
   }
   jsroot.cleanup(main.node());
}

for (const f of manifest.files) {
   let file;
   try {
      file = await jsroot.openFile(f.path);
   } catch (e) {
      fail(f.path, `jsroot cannot open it: ${e.message}`);
      continue;
   }
   const keys = file.fKeys.filter(k => k.fName !== 'StreamerInfo').map(k => `${k.fName};${k.fCycle} ${k.fClassName}`);
   if (f.keys && !same(keys, f.keys))
      fail(f.path, `keys ${JSON.stringify(keys)}, expected ${JSON.stringify(f.keys)}`);
   for (const h of f.histograms ?? [])
      await checkHistogram(file, `${f.path} ${h.key}`, h).catch(e => fail(`${f.path} ${h.key}`, e.message));
   for (const t of f.trees ?? [])
      await checkTree(file, `${f.path} ${t.key}`, t).catch(e => fail(`${f.path} ${t.key}`, e.message));
   for (const c of f.canvases ?? [])
      await checkCanvas(file, `${f.path} ${c.key}`, c, manifest.svgDir).catch(e => fail(`${f.path} ${c.key}`, e.stack));
   console.log(`checked ${f.path}: ${keys.length} keys`);
}
console.log(failures ? `${failures} mismatches` : 'jsroot reads every file as written');
process.exit(failures ? 1 : 0);
